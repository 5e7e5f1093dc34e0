// The front-end screens on the headless backend: a started toolkit, a small
// question database in a scratch folder, and a watcher that sees every event
// request, records the message windows the screens show and answers them.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/bld_fixture.h"

struct Control;
struct Window;

class ScreensTest : public ::testing::Test {
 public:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

 protected:
  // A database of seven subjects (one named "Sports & Games"), browse words
  // from "42" to "zebra" and the information-screen texts SW01 to SW11.
  static bl_test::BldFixture SampleFixture();
  // Writes the database as QUIZ.BLD into the scratch folder and opens it;
  // DatabaseName names it.
  void OpenDatabase(const bl_test::BldFixture& db);
  // Writes a companion file (QUIZ.PCX, QUIZ.BLI, ...) next to the database.
  void WriteCompanion(const std::string& extension, const std::vector<std::uint8_t>& bytes);
  const std::string& Folder() const { return dir_->path(); }

 public:
  // Loads a headless script (a closing wait is added). It should close the
  // screen under test; a screen still waiting after the script ran out ends
  // in LB_FatalError.
  static void Script(const std::string& text);

  // Called with the top window on every event request (null when none).
  static std::function<void(Window*)> Watch;
  // Texts of the message windows that waited for a key, in order. Each was
  // answered with Enter.
  static std::vector<std::string> Messages;
  // Titles of the top window as they changed, in order.
  static std::vector<std::string> Titles;

  // Helpers for watching controls.
  static Control* Find(Window* window, int id);
  static bool Disabled(Window* window, int id);
  static bool Ticked(Window* window, int id);
  static std::string TitleText(const Control* control);  // without the padding spaces

 private:
  std::unique_ptr<bl_test::TempDir> dir_;
  bool databaseOpen_ = false;
};

struct GameOptions;
// Field by field (the record has padding bytes).
bool SameOptions(const GameOptions& a, const GameOptions& b);

// The text without leading and trailing spaces.
std::string Trim(const std::string& text);
