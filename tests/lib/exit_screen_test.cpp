/*
 * Checks the exit screen two ways: the rendered text must fit the text screen and show the game's
 * name, and the stored cells must hold a character byte then an attribute byte, with code page 437
 * box characters rendered as their Unicode forms.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "lib/exit_screen.h"

TEST(ExitScreen, PlainFormFitsTheTextScreen) {
  std::istringstream text(LB_RenderExitScreen(false));
  std::string line;
  int rows = 0;
  bool sawName = false;
  while (std::getline(text, line)) {
    ++rows;
    EXPECT_LE(line.size(), 80u * 3) << "80 cells, box characters take up to 3 bytes";
    sawName |= line.find("B R A I N L A R K") != std::string::npos;
  }
  EXPECT_LE(rows, 24) << "the prompt comes out on row 24 or below";
  EXPECT_TRUE(sawName);
}

TEST(ExitScreen, CellsAreCharacterThenAttribute) {
  // The top-left corner of the frame: a double corner in light cyan on blue.
  EXPECT_EQ(ExitScreen[2 * 1], 0xC9);
  EXPECT_EQ(ExitScreen[2 * 1 + 1], 0x1B);
  EXPECT_NE(LB_RenderExitScreen(true).find("\xE2\x95\x94"), std::string::npos)
      << "code page 437's double corner becomes U+2554";
}
