/*
 * Tests the drawing routines that write the drawing page and the update that copies dirty areas to
 * the visible page. It covers rectangles, frames, the dirty list, planar images and the EGA
 * palette. Drawn reads the drawing page and Shown reads the visible page. Dirty areas are kept as
 * runs of 8-pixel byte columns and rows. An update copies only the listed areas, or the whole
 * screen once the list is full.
 */
#include <cstring>
#include <vector>

#include "gfx/cursor.h"
#include "tests/gfx/gfx_fixture.h"

namespace {

using DrawTest = GfxTest;

TEST_F(DrawTest, RectanglesFillExactlyTheirPixels) {
  struct Case {
    int x0, y0, x1, y1;
  };
  // Whole columns, inside one column, across columns, edge of the screen.
  const Case cases[] = {{3, 1, 13, 4},  {0, 0, 8, 2}, {5, 2, 6, 9},         {8, 3, 24, 5},
                        {1, 0, 639, 1}, {7, 7, 9, 8}, {600, 340, 640, 350}, {16, 0, 17, 350}};
  for (const Case& c : cases) {
    // Repaints with 1 for every case, so only the rectangle's pixels can read 14.
    std::memset(DR_DrawingPage(), 1, DR_ScreenWidth * DR_ScreenHeight);
    DR_Rect(14, c.x0, c.y0, c.x1, c.y1);
    for (int y = 0; y < DR_ScreenHeight; ++y) {
      for (int x = 0; x < DR_ScreenWidth; ++x) {
        const bool inside = x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1;
        ASSERT_EQ(Drawn(x, y), inside ? 14 : 1) << "rect " << c.x0 << "," << c.y0 << "-" << c.x1
                                                << "," << c.y1 << " at " << x << "," << y;
      }
    }
  }
}

TEST_F(DrawTest, EmptyOrInvertedRectangleIsFatal) {
  // Zero width, zero height, and starts beyond the end are all rejected.
  const int cases[][4] = {{5, 5, 5, 9}, {5, 5, 9, 5}, {0xFFFF, 0, 10, 10}, {0, 0xFFFE, 10, 10}};
  for (const auto& c : cases) {
    EXPECT_EQ(FatalMessageOf([&] { DR_Rect(3, c[0], c[1], c[2], c[3]); }),
              "DR_Rect: Invalid rectangle");
  }
}

TEST_F(DrawTest, FrameIsFourBandsOfItsThickness) {
  std::memset(DR_DrawingPage(), 0, DR_ScreenWidth * DR_ScreenHeight);
  // Colour 9, two pixels thick, around the box from (10, 20) to (30, 40). The checked area reaches
  // five pixels beyond the box on each side.
  DR_Frame(9, 2, 10, 20, 30, 40);
  for (int y = 15; y < 45; ++y) {
    for (int x = 5; x < 35; ++x) {
      const bool inBox = x >= 10 && x < 30 && y >= 20 && y < 40;
      const bool inHole = x >= 12 && x < 28 && y >= 22 && y < 38;
      ASSERT_EQ(Drawn(x, y), inBox && !inHole ? 9 : 0) << x << "," << y;
    }
  }
}

TEST_F(DrawTest, DirtyListSkipsCoveredAreasAndDropsOverflow) {
  DR_UpdateWholeScreen();
  DR_MarkDirty(0, 0, 64, 20);
  DR_MarkDirty(8, 5, 30, 10);  // inside the first
  EXPECT_EQ(DR_DirtyList.count, 1);
  EXPECT_EQ(DR_DirtyList.areas[0].column, 0);
  EXPECT_EQ(DR_DirtyList.areas[0].columns, 9);  // columns 0..8: x1 / 8 is included
  EXPECT_EQ(DR_DirtyList.areas[0].rows, 20);
  // Thin areas in rows the first area does not cover, offered beyond the list's capacity; the
  // extra ones are dropped.
  for (int i = 1; i < 40; ++i)
    DR_MarkDirty(0, static_cast<std::uint16_t>(20 + i), 8, static_cast<std::uint16_t>(21 + i));
  EXPECT_EQ(DR_DirtyList.count, DR_MaxDirty);
}

TEST_F(DrawTest, UpdateCopiesOnlyDirtyAreasUnlessTheListIsFull) {
  // Hiding the cursor keeps the arrow out of the page comparison below.
  ++DR_CursorHide;  // compare the pages without the arrow
  DR_RemoveCursor();
  DR_UpdateWholeScreen();
  // Pixels changed behind the list's back are not copied by a small update.
  DR_DrawingPage()[300 * DR_ScreenWidth + 500] = 12;
  DR_Rect(5, 16, 16, 32, 32);
  DR_UpdateScreen();
  EXPECT_EQ(Shown(20, 20), 5);
  EXPECT_EQ(Shown(500, 300), 0);
  // The update empties the list.
  EXPECT_EQ(DR_DirtyList.count, 0);
  // A full list stands for the whole screen.
  for (int i = 0; i < 33; ++i)
    DR_Rect(2, static_cast<std::uint16_t>(i * 8), 0, static_cast<std::uint16_t>(i * 8 + 1),
            static_cast<std::uint16_t>(1 + i));
  DR_UpdateScreen();
  EXPECT_EQ(Shown(500, 300), 12);
  // The full update copied every pixel, including the one never marked.
  EXPECT_EQ(std::memcmp(DR_DrawingPage(), DR_VisiblePage(), DR_ScreenWidth * DR_ScreenHeight), 0);
}

TEST_F(DrawTest, DirtyAreaEndingAtTheRightEdgeIsCutThere) {
  DR_UpdateWholeScreen();
  DR_Rect(6, 600, 100, 640, 110);
  EXPECT_EQ(DR_DirtyList.areas[0].column + DR_DirtyList.areas[0].columns, 81);
  DR_UpdateScreen();
  // Updating still shows the last pixel column.
  EXPECT_EQ(Shown(639, 105), 6);
}

// A planar image: plane k gives bit k of the colour.
std::vector<std::uint8_t> Planes(int width, int height, const std::vector<std::uint8_t>& colours) {
  // Each row is padded to whole bytes. The colours run over all bytes × 8 pixels, spare bits
  // included, and bit 7 holds a byte's leftmost pixel.
  const int bytes = (width + 7) / 8;
  std::vector<std::uint8_t> planes(4 * bytes * height, 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < bytes * 8; ++x) {
      const std::uint8_t c = colours[(y * bytes * 8 + x) % colours.size()];
      for (int k = 0; k < 4; ++k) {
        if (c & (1 << k)) planes[k * bytes * height + y * bytes + x / 8] |= 0x80 >> (x % 8);
      }
    }
  }
  return planes;
}

TEST_F(DrawTest, ImageReplacesItsByteAlignedAreaIncludingSpareBits) {
  std::memset(DR_DrawingPage(), 7, DR_ScreenWidth * DR_ScreenHeight);
  const std::vector<std::uint8_t> colours = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  // 10 pixels wide rounds up to 2 bytes, so each row carries 16 pixels.
  const std::vector<std::uint8_t> planes = Planes(10, 3, colours);  // 2 bytes a row
  const DR_Image image{10, 3, planes.data()};
  // 21 / 8 = 2, so the image starts at byte column 2, that is x = 16.
  DR_DrawImage(&image, 21, 50);  // lands at byte column 2, x = 16
  for (int y = 50; y < 53; ++y) {
    for (int x = 16; x < 32; ++x) {
      // All 16 pixels of each row are drawn, including the 6 spare bits beyond the width of 10.
      EXPECT_EQ(Drawn(x, y), colours[((y - 50) * 16 + (x - 16)) % 16]) << x << "," << y;
    }
  }
  EXPECT_EQ(Drawn(15, 50), 7);
  EXPECT_EQ(Drawn(32, 50), 7);
  EXPECT_EQ(Drawn(16, 53), 7);
}

TEST_F(DrawTest, FullScreenImageAlwaysLandsAtTheOrigin) {
  const std::vector<std::uint8_t> planes = Planes(640, 350, {3});
  const DR_Image image{640, 350, planes.data()};
  // The position passed in is ignored for an image that covers the whole screen.
  DR_DrawImage(&image, 40, 17);
  for (int i = 0; i < DR_ScreenWidth * DR_ScreenHeight; ++i) ASSERT_EQ(DR_DrawingPage()[i], 3);
}

TEST_F(DrawTest, PaletteFollowsTheEgaColourRule) {
  std::uint8_t rgb[3];
  // The EGA value holds primary blue, green and red in bits 0 to 2 (0xAA each) and secondary ones
  // in bits 3 to 5 (0x55 each). 0x14 sets primary red (bit 2) and secondary green (bit 4).
  DR_PaletteToRgb(0x14, rgb);  // brown: red at 2/3, green at 1/3
  EXPECT_EQ(rgb[0], 0xAA);
  EXPECT_EQ(rgb[1], 0x55);
  EXPECT_EQ(rgb[2], 0x00);
  // All six bits set: 0xAA + 0x55 = 0xFF.
  DR_PaletteToRgb(0x3F, rgb);
  EXPECT_EQ(rgb[0], 0xFF);
  // 0x38 holds only the secondary bits, so blue is 0x55.
  DR_PaletteToRgb(0x38, rgb);
  EXPECT_EQ(rgb[2], 0x55);
}

}  // namespace
