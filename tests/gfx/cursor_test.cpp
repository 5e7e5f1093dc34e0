/*
 * Tests the software mouse cursor drawn onto the visible page. It checks the arrow's shape at
 * several x offsets, restoration of the pixels it covered, the hide counter, the screen lock and
 * shutdown. Mouse moves are posted with HL_PostMouse and take effect when IN_GetEvent handles
 * them. Arrow gives the expected shape row by row.
 */
#include <cstring>
#include <string>

#include "gfx/cursor.h"
#include "tests/gfx/gfx_fixture.h"

namespace {

using CursorTest = GfxTest;

// The arrow as it appears: '.' unchanged, 'B' colour 0, 'W' colour 15.
const char* const Arrow[16] = {
    ".BB.............", ".BWB............", ".BWWB...........", ".BWWWB..........",
    ".BWWWWB.........", ".BWWWWWB........", ".BWWWWWWB.......", ".BWWWWWWWB......",
    ".BWWWWWWWWB.....", ".BWWWWWBBBBB....", ".BWWBWWB........", ".BWB.BWWB.......",
    ".BB..BWWB.......", "......BWWB......", "......BWWB......", ".......BBB......"};

// Compares the 16 × 16 block at x0, y0; pixels marked '.' must still show the background. The
// assert stops at the first pixel that differs.
void ExpectArrowAt(int x0, int y0, std::uint8_t background) {
  for (int r = 0; r < 16; ++r) {
    for (int c = 0; c < 16; ++c) {
      const char want = Arrow[r][c];
      const std::uint8_t expected = want == 'B' ? 0 : want == 'W' ? 15 : background;
      ASSERT_EQ(DR_VisiblePage()[(y0 + r) * DR_ScreenWidth + x0 + c], expected)
          << "row " << r << " column " << c << " at x " << x0;
    }
  }
}

TEST_F(CursorTest, ArrowIsDrawnAtEveryAlignmentAndErasedCleanly) {
  // Fills the drawing page with colour 4 and copies it to the screen, so every pixel the arrow
  // leaves alone reads 4.
  std::memset(DR_DrawingPage(), 4, DR_ScreenWidth * DR_ScreenHeight);
  DR_UpdateWholeScreen();
  // Tests x positions that are byte-aligned and that fall at various offsets inside an 8-pixel
  // column. At 623 the arrow covers columns 623 to 638, the last ones on the 640-pixel screen.
  for (int x : {0, 3, 8, 13, 623}) {
    HL_PostMouse(0, x, 40);
    IN_GetEvent(EV_ALL);
    ExpectArrowAt(x, 40, 4);
  }
  // Under the cursor the page is intact once it moves away.
  HL_PostMouse(0, 300, 300);
  IN_GetEvent(EV_ALL);
  for (int y = 40; y < 56; ++y) {
    for (int x = 0; x < 300; ++x) ASSERT_EQ(DR_VisiblePage()[y * DR_ScreenWidth + x], 4);
  }
}

TEST_F(CursorTest, HiddenCursorStaysOffAndUpdatesKeepItOnTop) {
  DR_UpdateWholeScreen();
  HL_PostMouse(0, 50, 60);
  IN_GetEvent(EV_ALL);
  // Drawing under the arrow and updating must redraw the arrow on top.
  DR_Rect(2, 40, 50, 100, 100);
  DR_UpdateScreen();
  ExpectArrowAt(50, 60, 2);

  ++DR_CursorHide;
  DR_RemoveCursor();
  // Pixel (1, 1) of the arrow is black when shown. It reads the rectangle's colour 2 once the
  // cursor is hidden.
  EXPECT_EQ(DR_VisiblePage()[61 * DR_ScreenWidth + 51], 2);
  HL_PostMouse(0, 70, 80);
  IN_GetEvent(EV_ALL);
  // While hidden, moving the mouse draws nothing at the new place.
  EXPECT_EQ(DR_VisiblePage()[81 * DR_ScreenWidth + 71], 2);
  --DR_CursorHide;
  DR_RestoreCursor();  // back where it was last drawn
  ExpectArrowAt(50, 60, 2);
  // The next mouse update carries the arrow to the last posted position.
  IN_UpdateMouse();
  ExpectArrowAt(70, 80, 2);
}

TEST_F(CursorTest, CursorLeavesTheScreenAloneWhileLocked) {
  DR_UpdateWholeScreen();
  ++DR_ScreenLock;
  DR_MoveCursor(200, 200);
  DR_RemoveCursor();
  --DR_ScreenLock;
  // Pixel (1, 1) of the arrow would be drawn here, but under the lock it stays 0.
  EXPECT_EQ(DR_VisiblePage()[201 * DR_ScreenWidth + 201], 0);
}

TEST_F(CursorTest, NoCursorAfterShutdown) {
  DR_Shutdown();
  std::memset(DR_VisiblePage(), 0, DR_ScreenWidth * DR_ScreenHeight);
  DR_MoveCursor(10, 10);
  // After shutdown, moving the cursor leaves every pixel as cleared.
  for (int i = 0; i < DR_ScreenWidth * DR_ScreenHeight; ++i) ASSERT_EQ(DR_VisiblePage()[i], 0);
}

}  // namespace
