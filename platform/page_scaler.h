// Enlarges the 640x350 page (32-bit 0x00RRGGBB pixels) to an area of the
// window in plain code, so the window can be drawn without a graphics
// driver. Smooth: whole-pixel enlargement, then a linear step to the exact
// size (sharp edges, no uneven pixels); sharp: the nearest pixel only.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/letterbox.h"

class PL_PageScaler {
 public:
  void Configure(int width, int height, bool sharp);
  int Width() const { return static_cast<int>(xs_.size()); }
  int Height() const { return static_cast<int>(ys_.size()); }

  // The part of the output that shows any of page pixels [x0,x1) x [y0,y1).
  PL_Rect Affected(int x0, int y0, int x1, int y1) const;
  // Computes the output pixels of `area` (output coordinates) from `page`
  // into `out`, whose first pixel is output pixel (0,0), `pitch` pixels a row.
  void Scale(const std::uint32_t* page, const PL_Rect& area, std::uint32_t* out, int pitch) const;

 private:
  // One output column or row: the page pixel it starts from and the share
  // (0..255 of 256) the next page pixel has in it.
  struct Step {
    std::uint16_t from;
    std::uint8_t next;
  };
  static std::vector<Step> Axis(int out, int page, bool sharp);
  static void AxisRange(const std::vector<Step>& axis, int p0, int p1, int* first, int* last);

  std::vector<Step> xs_, ys_;
};
