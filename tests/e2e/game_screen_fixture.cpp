/*
 * Runs the game screens inside the test process on the headless devices. SetUpTestSuite prepares
 * the devices once; SetUp resets the toolkit, seeds the random numbers, restores the default
 * options and clears the stop and quit flags before each test. OpenDatabase writes a database
 * image into the scratch folder, opens it and prepares player 0, and Script and Ask then drive a
 * screen with scripted keys. TearDown undoes this in turn: hook, windows, status lines, menus and
 * modules, used markers, and the database only if OpenDatabase opened one.
 */
#include "tests/e2e/game_screen_fixture.h"

#include <cstdlib>
#include <cstring>

#include "db/db.h"
#include "game/records.h"
#include "game/select.h"
#include "gfx/input.h"
#include "gfx/sound.h"
#include "gfx/video.h"
#include "lib/exit.h"
#include "lib/random.h"
#include "platform/headless/headless.h"
#include "screens/game/question_window.h"
#include "screens/main_loop.h"
#include "screens/menus/menus.h"
#include "tests/support/headless_toolkit.h"
#include "ui/control.h"
#include "ui/menu.h"
#include "ui/status.h"
#include "ui/window.h"

void GameScreenTest::SetUpTestSuite() {
  // Fatal exits become LB_FatalError exceptions, so Ask and the tests can catch them and report
  // the message instead of the test process ending.
  LB_SetExitHandler(LB_ThrowOnExit);
  bl_test::StartHeadlessDevices();
}

void GameScreenTest::SetUp() {
  bl_test::ResetHeadlessToolkit();
  // A fixed seed makes question choice and animations repeat from run to run.
  LB_SeedRandom(7);
  DefaultOptions = BuiltInOptions;
  GameStopped = QuitChosen = 0;
  InstallScreenHooks();
  dir_ = std::make_unique<bl_test::TempDir>();
}

void GameScreenTest::TearDown() {
  IN_SetEventHook(nullptr);
  while (Window* top = WN_TopWindow()) WN_CloseWindow(top);
  while (MN_StatusIndex() > 0) MN_PopStatus();
  DestroyMenus();
  WN_Shutdown();
  CT_Shutdown();
  MN_Shutdown();
  if (GameState.usedMarkers) FreeUsedMarkers();
  // open_ is set only by OpenDatabase, so a test that never opened a database closes none.
  if (open_) DB_CloseDatabase();
  DatabaseName[0] = '\0';
  HL_Reset();
}

void GameScreenTest::OpenDatabase(const bl_test::BldFixture& db, int level) {
  OpenDatabase(db.Build().bytes, level);
}

void GameScreenTest::OpenDatabase(const bl_test::Bytes& image, int level) {
  const std::string name = dir_->Write("QUIZ", image);
  DB_OpenDatabase(name.c_str());
  std::snprintf(DatabaseName, sizeof DatabaseName, "%s", name.c_str());
  open_ = true;
  Player& player = Players[0];
  std::memset(&player, 0, sizeof player);
  std::snprintf(player.name, sizeof player.name, "Tester");
  player.options = BuiltInOptions;
  player.options.level = static_cast<std::uint8_t>(level);
  player.options.iconBonus = 0;
  player.options.humorMode = 0;
  // Sets every byte to 1, so every subject counts as chosen.
  std::memset(player.subjectChosen, 1, sizeof player.subjectChosen);
  for (auto& icon : player.iconQuestion) icon = NoQuestion;
  InitGame(1, 1);
}

void GameScreenTest::Script(const std::string& text) {
  std::string error;
  // ASSERT_TRUE returns only from Script itself; the calling test goes on unless it checks for the
  // failure.
  ASSERT_TRUE(HL_LoadScriptText(text, "test", &error)) << error;
}

std::vector<int> GameScreenTest::Tones() {
  std::vector<int> tones;
  for (const HL_ToneChange& change : HL_ToneLog())
    if (change.frequency) tones.push_back(change.frequency);
  return tones;
}

void GameScreenTest::Ask(int question) {
  try {
    DoQuestion(question, false, &Players[0], &Players[0].options);
  } catch (const LB_FatalError& error) {
    // FAIL() returns from Ask only; the test continues with its later expectations.
    FAIL() << "ended with code " << error.exitCode << ": " << error.message;
  }
}
