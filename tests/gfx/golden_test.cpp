// A drawn test card compared with a committed golden PNG. Set
// BL_UPDATE_GOLDEN=1 to rewrite the golden image after a deliberate change
// (and look at it before committing).
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/gfx/gfx_fixture.h"
#include "tests/support/golden_image.h"

namespace {

void DrawTestCard() {
  DR_Rect(7, 0, 0, 640, 350);
  // Sixteen framed swatches, each labelled in its own colour.
  for (int c = 0; c < 16; ++c) {
    const std::uint16_t x = static_cast<std::uint16_t>(12 + (c % 8) * 78);
    const std::uint16_t y = static_cast<std::uint16_t>(12 + (c / 8) * 70);
    DR_Rect(static_cast<std::uint8_t>(c), static_cast<std::uint16_t>(x + 3),
            static_cast<std::uint16_t>(y + 3), static_cast<std::uint16_t>(x + 67),
            static_cast<std::uint16_t>(y + 33));
    DR_Frame(0, 3, x, y, static_cast<std::uint16_t>(x + 70), static_cast<std::uint16_t>(y + 36));
    DR_SetTextColor(static_cast<std::uint8_t>(c));
    DR_PenX = static_cast<std::uint16_t>(x + 2);
    DR_PenY = static_cast<std::int16_t>(y + 36 + DR_CurrentFont->height + 2);
    char label[16];
    std::snprintf(label, sizeof label, "Colour %d", c);
    DR_DrawString(label);
    DR_MarkStringDirty();
  }
  // Odd edges: rectangles starting and ending inside byte columns.
  for (int i = 0; i < 8; ++i) {
    DR_Rect(static_cast<std::uint8_t>(9 + i % 6), static_cast<std::uint16_t>(20 + i * 9 + i % 3),
            static_cast<std::uint16_t>(170 + i * 3), static_cast<std::uint16_t>(27 + i * 9 + i % 5),
            static_cast<std::uint16_t>(176 + i * 3));
  }
  // The whole character set on black.
  DR_Rect(0, 100, 160, 630, 250);
  DR_SetTextColor(15);
  std::string chars;
  for (int ch = 32; ch < 128; ++ch) chars += static_cast<char>(ch);
  for (int line = 0; line < 3; ++line) {
    DR_PenX = static_cast<std::uint16_t>(108 + line);
    DR_PenY = static_cast<std::int16_t>(180 + line * 22);
    DR_DrawString(chars.substr(line * 32, 32).c_str());
  }
  DR_SetTextColor(14);
  DR_PenX = 111;
  DR_PenY = 246;
  DR_DrawString("The quick brown fox jumps over the lazy dog. 0123456789");
  // A planar image: a 24x24 diamond of colour stripes.
  std::vector<std::uint8_t> planes(4 * 3 * 24, 0);
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 24; ++x) {
      if (std::abs(x - 12) + std::abs(y - 12) > 11) continue;
      const int colour = 1 + (x + y) / 3 % 15;
      for (int k = 0; k < 4; ++k)
        if (colour & (1 << k))
          planes[k * 72 + y * 3 + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
  }
  const DR_Image image{24, 24, planes.data()};
  DR_DrawImage(&image, 40, 300);
  DR_DrawImage(&image, 72, 300);
  DR_UpdateScreen();
}

using TestCardTest = GfxTest;

TEST_F(TestCardTest, MatchesTheGoldenImage) {
  HL_PostMouse(0, 560, 290);
  IN_GetEvent(EV_ALL);
  DrawTestCard();
  const std::string golden = std::string(BL_GOLDEN_DIR) + "/testcard.png";
  bl_test::GoldenOptions options;
  options.keepAs = ::testing::TempDir() + "testcard.actual.png";
  EXPECT_EQ(bl_test::CompareVisiblePageWithGolden(golden, options), "");
}

}  // namespace
