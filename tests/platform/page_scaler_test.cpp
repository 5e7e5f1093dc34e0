// The window-surface scaler: exact enlargements copy pixels, in-between
// sizes blend only across page-pixel edges, and redrawing just the part a
// change touches gives the same picture as redrawing everything.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/page_scaler.h"
#include "platform/platform.h"

namespace {

// Colours are 24-bit with a zero top byte. A fixed seed gives the same page every time, which the
// redraw test relies on.
std::vector<std::uint32_t> RandomPage(unsigned seed) {
  std::mt19937 random(seed);
  std::vector<std::uint32_t> page(PL_Width * PL_Height);
  for (auto& p : page) p = random() & 0xFFFFFFu;
  return page;
}

// Scales the whole page into a buffer whose row length is the output width.
std::vector<std::uint32_t> ScaleAll(const PL_PageScaler& s,
                                    const std::vector<std::uint32_t>& page) {
  std::vector<std::uint32_t> out(static_cast<std::size_t>(s.Width()) * s.Height());
  s.Scale(page.data(), {0, 0, s.Width(), s.Height()}, out.data(), s.Width());
  return out;
}

// 1280x700 is exactly twice the 640x350 page each way, so output pixel x,y must equal page pixel
// x/2,y/2 in both modes. Every third column and seventh row is checked.
TEST(PageScaler, WholeMultiplesCopyPixelsInBothModes) {
  const auto page = RandomPage(1);
  for (bool sharp : {false, true}) {
    PL_PageScaler s;
    s.Configure(1280, 700, sharp);
    const auto out = ScaleAll(s, page);
    for (int y = 0; y < 700; y += 7) {
      for (int x = 0; x < 1280; x += 3) {
        ASSERT_EQ(out[y * 1280 + x], page[(y / 2) * PL_Width + x / 2])
            << x << "," << y << " sharp " << sharp;
      }
    }
  }
}

// The page's only edge lies between columns 319 and 320, which land near output column 512. Smooth
// mode may make at most one grey pixel there, with equal channels. Sharp output, read with its top
// byte masked off, is only pure black or white.
TEST(PageScaler, SmoothBlendsOnlyAtPageEdgesAndSharpNever) {
  // 1024x768: 2x across then shrunk, 3x down then shrunk.
  std::vector<std::uint32_t> page(PL_Width * PL_Height, 0x000000);
  for (int y = 0; y < PL_Height; ++y) {
    for (int x = PL_Width / 2; x < PL_Width; ++x) page[y * PL_Width + x] = 0xFFFFFF;
  }
  PL_PageScaler smooth, sharp;
  smooth.Configure(1024, 768, false);
  sharp.Configure(1024, 768, true);
  const auto a = ScaleAll(smooth, page), b = ScaleAll(sharp, page);
  int blended = 0;
  for (int x = 0; x < 1024; ++x) {
    const std::uint32_t v = a[300 * 1024 + x];
    if (v != 0 && v != 0xFFFFFF) {
      ++blended;
      EXPECT_NEAR(x, 512, 1) << "a grey pixel away from the black/white edge";
      EXPECT_EQ(v & 0xFF, v >> 16 & 0xFF) << "channels blend alike";
    }
    const std::uint32_t w = b[300 * 1024 + x] & 0xFFFFFF;
    EXPECT_TRUE(w == 0 || w == 0xFFFFFF) << "sharp mode blends nothing";
  }
  EXPECT_LE(blended, 1);
  EXPECT_EQ(a[0], 0u);
  EXPECT_EQ(a[300 * 1024 + 1023], 0xFFFFFFu);
}

// For each size and change, the page is scaled, the changed rectangle is altered, and only the
// Affected area is rescaled into the old output. That must equal a full rescale. At 1024 wide, a
// one-pixel change allows at most 1 * 1024 / 640 + 3 = 4 columns.
TEST(PageScaler, RedrawingTheAffectedAreaMatchesAWholeRedraw) {
  const struct {
    int w, h;
    bool sharp;
  } sizes[] = {{1024, 768, false}, {800, 600, false}, {1600, 1200, false},
               {320, 240, false},  {1000, 750, true}, {640, 480, false}};
  const struct {
    int x0, y0, x1, y1;
  } changes[] = {{0, 0, 1, 1},
                 {639, 349, 640, 350},
                 {100, 50, 101, 51},
                 {17, 200, 300, 201},
                 {0, 0, 640, 350}};
  for (const auto& size : sizes) {
    PL_PageScaler s;
    s.Configure(size.w, size.h, size.sharp);
    for (const auto& c : changes) {
      auto page = RandomPage(7);
      auto shown = ScaleAll(s, page);
      for (int y = c.y0; y < c.y1; ++y) {
        // XOR with 0x808080 alters every channel, so every pixel in the rectangle really changes.
        for (int x = c.x0; x < c.x1; ++x) page[y * PL_Width + x] ^= 0x808080;
      }
      const PL_Rect area = s.Affected(c.x0, c.y0, c.x1, c.y1);
      ASSERT_GT(area.w, 0);
      s.Scale(page.data(), area, shown.data(), size.w);
      ASSERT_EQ(shown, ScaleAll(s, page))
          << size.w << "x" << size.h << " change at " << c.x0 << "," << c.y0;
      // And not much more than the change itself is redrawn.
      EXPECT_LE(area.w, (c.x1 - c.x0) * size.w / PL_Width + 3);
      EXPECT_LE(area.h, (c.y1 - c.y0) * size.h / PL_Height + 3);
    }
  }
}

}  // namespace
