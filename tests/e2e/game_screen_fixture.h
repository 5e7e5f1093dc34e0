// The game screens in-process on the headless backend: started modules, a
// small question database in a scratch folder and one player ready to play.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/support/bld_fixture.h"

class GameScreenTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

  // Writes the database and opens it; then one player ("Tester") at LEVEL
  // with the built-in options and a one-question game set up.
  void OpenDatabase(const bl_test::BldFixture& db, int level);
  // The same for a finished file image (from bldc, say).
  void OpenDatabase(const bl_test::Bytes& image, int level);
  // Runs the headless script (it must leave the screen under test before it
  // ends).
  static void Script(const std::string& text);
  // DoQuestion for player 0 with his options; a fatal error or the script
  // running out fails the test with its message.
  static void Ask(int question);
  // Tone changes in Hz, in order, silence left out.
  static std::vector<int> Tones();

 private:
  std::unique_ptr<bl_test::TempDir> dir_;
  bool open_ = false;
};
