#include "platform/page_diff.h"

#include <algorithm>
#include <cstring>

bool PL_PageDiff::Take(const std::uint8_t* pixels, const std::uint8_t palette[17],
                       const std::function<void(int y, int x0, int x1)>& span) {
  std::array<std::uint32_t, 17> colours;
  for (int i = 0; i < 17; ++i) {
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
    int x0 = 0, x1 = PL_Width;
    if (!all) {
      if (std::memcmp(in, last, PL_Width) == 0) continue;
      while (in[x0] == last[x0]) ++x0;
      while (in[x1 - 1] == last[x1 - 1]) --x1;
    }
    std::memcpy(last + x0, in + x0, static_cast<std::size_t>(x1 - x0));
    span(y, x0, x1);
  }
  return borderChanged;
}
