#include "platform/page_diff.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int MergeGap = 8;  // unchanged pixels that still join two stretches

}  // namespace

bool PL_PageDiff::Take(const std::uint8_t* pixels, const std::uint8_t palette[17],
                       const std::function<void(int y, int x0, int x1)>& span) {
  std::array<std::uint32_t, 17> colours;
  for (std::size_t i = 0; i < 17; ++i) {
    std::uint8_t rgb[3];
    PL_EgaToRgb(palette[i], rgb);
    colours[i] = 0xFF000000u | static_cast<std::uint32_t>(rgb[0] << 16 | rgb[1] << 8 | rgb[2]);
  }
  const bool borderChanged = colours[16] != border_;
  border_ = colours[16];
  const bool all = !known_ || !std::equal(colours_.begin(), colours_.end(), colours.begin());
  std::copy(colours.begin(), colours.begin() + 16, colours_.begin());
  known_ = true;
  for (int y = 0; y < PL_Height; ++y) {
    const std::uint8_t* in = pixels + y * PL_Width;
    std::uint8_t* last = shown_.data() + y * PL_Width;
    if (all) {
      std::memcpy(last, in, PL_Width);
      span(y, 0, PL_Width);
      continue;
    }
    if (std::memcmp(in, last, PL_Width) == 0) continue;
    // Each stretch of changes on its own, so scattered dots stay small;
    // stretches closer than a few pixels go together.
    for (int x = 0; x < PL_Width;) {
      // Equal stretches are skipped eight pixels at a time.
      if (x + 8 <= PL_Width && std::memcmp(in + x, last + x, 8) == 0) {
        x += 8;
        continue;
      }
      if (in[x] == last[x]) {
        ++x;
        continue;
      }
      const int x0 = x;
      int x1 = x + 1, same = 0;
      for (x = x1; x < PL_Width && same < MergeGap; ++x) {
        if (in[x] == last[x]) {
          ++same;
        } else {
          same = 0;
          x1 = x + 1;
        }
      }
      std::memcpy(last + x0, in + x0, static_cast<std::size_t>(x1 - x0));
      span(y, x0, x1);
      x = x1;
    }
  }
  return borderChanged;
}
