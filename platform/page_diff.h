// The page a backend showed last, so that it converts only what changed: a
// blinking cursor costs a few pixels, not a whole frame.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "platform/platform.h"

class PL_PageDiff {
 public:
  // Compares PIXELS and PALETTE (16 colours and the border) with the page
  // last taken and calls SPAN(y, x0, x1) for every stretch of a row that
  // differs (stretches a few pixels apart count as one), or for every whole
  // row when the colours changed or after Forget(). Returns true when the
  // border colour changed.
  bool Take(const std::uint8_t* pixels, const std::uint8_t palette[17],
            const std::function<void(int y, int x0, int x1)>& span);
  // The next page is taken whole (the backend lost what it had shown).
  void Forget() { known_ = false; }

  // 0xFFRRGGBB of palette index I (0–15) as last taken.
  std::uint32_t Colour(std::uint8_t i) const { return colours_[i & 15]; }
  std::uint32_t Border() const { return border_; }

 private:
  std::array<std::uint8_t, PL_Width * PL_Height> shown_{};
  std::array<std::uint32_t, 16> colours_{};
  std::uint32_t border_ = 0xFF000000u;
  bool known_ = false;
};
