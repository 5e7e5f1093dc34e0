// The font check's limits come from the screens: a font the check takes,
// however near a limit, plays through every screen to a normal end; a font
// just past a limit is refused at start-up naming what is wrong, instead of
// stopping the game later.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/program_run.h"

namespace {

// Every screen the main menu leads to, a two-player game at the Advanced
// level with a hint, the Stop dialog and its way back, a game at the
// Beginner level, and the way out.
const char Tour[] =
    "wait 3\nkey Enter\nwait 3\n"                           // the information screen
    "key F1\nwait 6\nkey Enter\nwait 6\nkey Esc\nwait 6\n"  // help topics and a page
    "key Alt+I\nwait 6\nkey Enter\nwait 6\n"                // the about box
    "key Alt+B\nwait 6\nkey Enter\nwait 6\nkey Esc\nwait 6\nkey Esc\nwait 6\n"  // browse
    "key Alt+U\nwait 6\nkey Alt+L\nwait 6\nkey Enter\nwait 6\n"                 // setup: Advanced
    "key Alt+H\nwait 6\nkey Enter\nwait 6\n"                                    // high scores
    "key Alt+L\nwait 6\nkey Space\nwait 6\n"                                    // no saved game
    "key Alt+N\nwait 3\nkey BkSp\nkey BkSp\ntype 2\nkey Enter\nwait 6\n"
    "type Alice\nkey Enter\nwait 6\ntype Bob\nkey Enter\nwait 6\n"
    "key Alt+H\nwait 8\nkey Space\nwait 3\n"  // a hint
    "type Rembrandt\nkey Enter\nwait 25\nkey Space\nwait 3\n"
    "key Esc\nwait 6\nkey Esc\nwait 6\n"  // Stop Game, then back
    "type x\nkey Enter\nwait 25\nkey Space\nwait 3\n"
    "type x\nkey Enter\nwait 25\nkey Space\nwait 3\n"
    "type x\nkey Enter\nwait 25\nkey Space\nwait 3\n"
    "key Space\nwait 3\nkey Enter\nwait 6\n"                     // end of game, high scores
    "key Alt+U\nwait 6\nkey Alt+L\nwait 6\nkey Enter\nwait 6\n"  // setup: Beginner
    "key Alt+N\nwait 3\nkey BkSp\nkey BkSp\ntype 1\nkey Enter\nwait 6\ntype Ann\nkey Enter\nwait "
    "6\n"
    "key Alt+T\nwait 25\nkey Space\nwait 3\nkey Space\nwait 3\nkey Enter\nwait 6\n"
    "key Esc\nwait 3\nkey Enter\nwait 10\n";  // quit

// A font of HEIGHT rows, three bytes a row, every printable character WIDTH
// pixels wide but for the exceptions, each glyph a bar in its first column.
std::vector<std::uint8_t> Font(int height, int width,
                               std::vector<std::pair<char, int>> exceptions = {}) {
  std::vector<std::uint8_t> font = {static_cast<std::uint8_t>(height), 0, 3, 0, 2, 0};
  std::vector<std::uint8_t> widths(96, static_cast<std::uint8_t>(width));
  widths[95] = 4;  // DEL
  for (const auto& [c, w] : exceptions)
    widths[static_cast<unsigned char>(c) - 32] = static_cast<std::uint8_t>(w);
  font.insert(font.end(), widths.begin(), widths.end());
  for (int c = 0; c < 96; ++c)
    for (int row = 0; row < height; ++row) {
      font.push_back(row > 1 && row < height - 2 ? 0x80 : 0);
      font.push_back(0);
      font.push_back(0);
    }
  return font;
}

ProgramResult PlayWith(const std::vector<std::uint8_t>& font) {
  ProgramRun run;
  std::ofstream(run.File("FONT1.EGA"), std::ios::binary)
      .write(reinterpret_cast<const char*>(font.data()), static_cast<std::streamsize>(font.size()));
  return run.Run(Tour);
}

TEST(FontLimits, FontsAtEachLimitPlayEveryScreen) {
  const struct {
    const char* name;
    std::vector<std::uint8_t> font;
  } cases[] = {
      {"the font as shipped", {}},
      {"the shortest glyphs, most one pixel wide", Font(10, 1, {{'X', 4}, {'W', 7}, {' ', 4}})},
      {"the tallest glyphs", Font(16, 6, {{'X', 10}, {'W', 7}})},
      {"the narrowest X with wide letters",
       Font(12, 6, {{'X', 4}, {'W', 17}, {'w', 17}, {'m', 17}})},
      {"the widest X and digits",
       Font(14, 5, {{'X', 10}, {'W', 7}, {'0', 10}, {'1', 10}, {'9', 10}})},
      // The heading at 619 of its 620 pixels.
      {"a heading just inside its room",
       Font(15, 6, {{' ', 7}, {'X', 9}, {'W', 7}, {'e', 7}, {'s', 7}, {'o', 7}, {'t', 7}})},
  };
  for (const auto& c : cases) {
    ProgramRun run;
    if (!c.font.empty())
      std::ofstream(run.File("FONT1.EGA"), std::ios::binary)
          .write(reinterpret_cast<const char*>(c.font.data()),
                 static_cast<std::streamsize>(c.font.size()));
    const ProgramResult result = run.Run(Tour);
    EXPECT_EQ(result.exitCode, 0) << c.name << ": " << result.err;
  }
}

TEST(FontLimits, FontsJustPastALimitAreRefusedAtStartUp) {
  const struct {
    const char* name;
    std::vector<std::uint8_t> font;
    const char* says;
  } cases[] = {
      {"glyphs too tall for the help viewer", Font(17, 6, {{'X', 9}, {'W', 7}}),
       "glyphs are 17 rows high"},
      {"glyphs too short for a check box's mark", Font(9, 6, {{'X', 9}, {'W', 7}}),
       "glyphs are 9 rows high"},
      {"X too wide for the widest dialogs", Font(14, 5, {{'X', 11}, {'W', 7}}),
       "\"X\" is 11 pixels wide"},
      {"X too narrow for the help topics", Font(14, 5, {{'X', 3}, {'W', 7}}),
       "\"X\" is 3 pixels wide"},
      {"W too narrow for a check box", Font(14, 5, {{'X', 9}, {'W', 6}}), "\"W\" is 6 pixels wide"},
      {"a space too narrow for a comment", Font(14, 5, {{'X', 9}, {'W', 7}, {' ', 3}}),
       "a space is 3 pixels"},
      {"a digit too wide for the stake", Font(14, 5, {{'X', 9}, {'W', 7}, {'7', 11}}),
       "digits are up to 11"},
      {"the heading past its room",
       Font(15, 6,
            {{' ', 7}, {'X', 9}, {'W', 7}, {'e', 7}, {'s', 7}, {'o', 7}, {'t', 7}, {'i', 7}}),
       "the player status window's heading is 622 pixels wide"},
      {"a letter wider than its glyph rows", Font(14, 5, {{'W', 18}, {'X', 9}}),
       "character 87 ('W') is 18"},
  };
  for (const auto& c : cases) {
    const ProgramResult result = PlayWith(c.font);
    EXPECT_EQ(result.exitCode, 1) << c.name;
    EXPECT_NE(result.err.find("Font FONT1.EGA is damaged: "), std::string::npos)
        << c.name << ": " << result.err;
    EXPECT_NE(result.err.find(c.says), std::string::npos) << c.name << ": " << result.err;
  }
}

}  // namespace
