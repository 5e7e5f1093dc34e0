// A whole short game through the SDL backend: the program runs on a virtual
// X display and gets its keys from xdotool, as from a user at the keyboard.
// One player plays four Beginner questions, sees the high-score table and
// quits; the settings file must then hold the new high score.
//
// The keys go to a real program in real time, so each step leaves it a
// moment to react (a flashing button or result drops keys typed meanwhile);
// nothing is timed. Skipped where Xvfb or xdotool is missing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/sdl_game/x_session.h"

namespace {

using namespace std::chrono_literals;

// The settings file: high-score records of 36 bytes from offset 50, three
// per level; their names, 128 bytes each, from offset 374.
constexpr std::size_t SettingsSize = 1526;
constexpr std::size_t ScoresOffset = 50;
constexpr std::size_t NamesOffset = 374;

struct Entry {
  std::string name;
  int isNew, year, day, month, score, correct, missed;
};

int Word(const std::vector<unsigned char>& bytes, std::size_t at) {
  return static_cast<std::int16_t>(bytes.at(at) | bytes.at(at + 1) << 8);
}

Entry ReadEntry(const std::vector<unsigned char>& blc, int level, int place) {
  const std::size_t at = ScoresOffset + static_cast<std::size_t>(level * 3 + place) * 36;
  Entry e;
  e.name = reinterpret_cast<const char*>(
      &blc.at(NamesOffset + static_cast<std::size_t>(level * 3 + place) * 128));
  e.isNew = blc.at(at);
  e.year = Word(blc, at + 1);
  e.day = blc.at(at + 3);
  e.month = blc.at(at + 4);
  e.score = Word(blc, at + 7);
  e.correct = Word(blc, at + 9);
  e.missed = Word(blc, at + 15);
  return e;
}

std::tm Today() {
  const std::time_t now = std::time(nullptr);
  return *std::localtime(&now);
}

TEST(SdlGame, OnePlayerPlaysBeginnerQuestionsToTheHighScoreTableAndQuits) {
  if (!xsession::ToolsPresent()) GTEST_SKIP() << "Xvfb or xdotool is not installed";
  xsession::VirtualDisplay display;
  ASSERT_TRUE(display.Start());
  xsession::Game game(BL_EXECUTABLE, BL_DATA_DIR,
                      ::testing::TempDir() + "bl_sdl_game." + std::to_string(getpid()));
  const std::tm before = Today();
  ASSERT_TRUE(game.Start(display.Name(), 3));
  ASSERT_TRUE(game.FocusWindow(20s)) << game.Output();

  const auto step = [&](const std::string& keys, std::chrono::milliseconds settle = 700ms) {
    ASSERT_TRUE(xsession::Xdotool(display.Name(), "key --delay 120 " + keys, settle)) << keys;
  };
  step("Return", 1000ms);  // the information screen
  // Setup: the level moves on from Intermediate to Advanced, then Beginner.
  step("alt+u");
  step("alt+l");
  step("alt+l");
  step("Return");
  // New Game: from two players on to one (the group wraps), four questions.
  step("alt+n");
  for (int i = 0; i < 3; ++i) step("alt+p");
  step("BackSpace BackSpace 4 Return", 1000ms);
  ASSERT_TRUE(xsession::Xdotool(display.Name(), "type --delay 120 Xavier", 300ms));
  step("Return", 1200ms);
  for (int question = 0; question < 4; ++question) {
    step("t", 2000ms);  // True; the result flashes for a second
    step("space", 1000ms);
  }
  step("space", 1000ms);   // "Hey, someone got a high score!"
  step("Return", 1000ms);  // the high-score table
  step("Escape");          // Quit?
  step("Return", 0ms);

  const int exitCode = game.WaitForExit(20s);
  const std::tm after = Today();
  ASSERT_EQ(exitCode, 0) << game.Output();

  std::ifstream file(game.Folder() + "/BRAINLRK.BLC", std::ios::binary);
  const std::vector<unsigned char> blc((std::istreambuf_iterator<char>(file)),
                                       std::istreambuf_iterator<char>());
  ASSERT_EQ(blc.size(), SettingsSize);
  const Entry best = ReadEntry(blc, 0, 0);
  EXPECT_EQ(best.name, "Xavier");
  EXPECT_EQ(best.isNew, 1);
  EXPECT_EQ(best.correct + best.missed, 4);
  EXPECT_GT(best.correct, 0);
  EXPECT_EQ(best.score, 10 * best.correct);
  const bool datedToday = (best.day == before.tm_mday && best.month == before.tm_mon + 1 &&
                           best.year == before.tm_year + 1900) ||
                          (best.day == after.tm_mday && best.month == after.tm_mon + 1 &&
                           best.year == after.tm_year + 1900);
  EXPECT_TRUE(datedToday) << best.year << "-" << best.month << "-" << best.day;
  EXPECT_EQ(ReadEntry(blc, 0, 1).name, "Brainlark!") << "the other entries stay as they were";
  EXPECT_EQ(ReadEntry(blc, 1, 0).name, "Brainlark!");
  if (!HasFailure()) std::filesystem::remove_all(game.Folder());
}

}  // namespace
