/*
 * Runs the front-end screens on the headless backend with scripted input. The event hook installed
 * in SetUp is `Watcher`, which runs on every event request. It records top-window titles and
 * message texts, answers waiting message windows with Enter, and ends a screen that outlives its
 * script. Each test gets a fresh toolkit, a scratch folder and default options. TearDown closes
 * the windows, status lines, database and heap budget that a test leaves behind.
 */
#include "tests/screens/screens_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "db/db.h"
#include "game/records.h"
#include "gfx/input.h"
#include "gfx/sound.h"
#include "gfx/video.h"
#include "lib/exit.h"
#include "lib/memory.h"
#include "pictures/pictures.h"
#include "platform/headless/headless.h"
#include "screens/main_loop.h"
#include "tests/support/headless_toolkit.h"
#include "ui/control.h"
#include "ui/menu.h"
#include "ui/status.h"
#include "ui/title.h"
#include "ui/window.h"

// Static so that the free function `Watcher` can reach them; SetUp clears all three before each
// test.
std::function<void(Window*)> ScreensTest::Watch;
std::vector<std::string> ScreensTest::Messages;
std::vector<std::string> ScreensTest::Titles;

namespace {

// What the toolkit keeps in a message window's contents data.
struct MessageData {
  // The layout must match the toolkit's own record byte for byte, since `Watcher` copies it out of
  // `contentsData` with `memcpy`.
  short font;
  short colour;
  const char* text;
};

// A message window waiting for a key is answered with Enter: once per
// showing, at the first request that finds nothing queued.
std::uint32_t ScriptEndTick = 0;

// Installed with `IN_SetEventHook`, so it runs on every event request. It checks the script
// timeout first, then records the title, then answers a message window, and last calls the test's
// `Watch`.
void Watcher(IN_Event* event) {
  // A screen still waiting well after the script ran out will never close.
  if (!HL_ScriptFinished()) {
    // While the script still has lines, the timeout clock is kept at zero.
    ScriptEndTick = 0;
  } else if (ScriptEndTick == 0) {
    // The first request after the script ends starts the clock.
    ScriptEndTick = HL_Ticks();
  } else if (HL_Ticks() - ScriptEndTick > 100) {
    // Once more than 100 ticks have passed, the clock is cleared and the screen is ended through
    // `LB_Exit`, which `ThrowOnExit` turns into an exception.
    ScriptEndTick = 0;
    LB_Exit("test: the screen still waits after the script ended");
  }
  Window* top = WN_WindowCount() > 0 ? WN_WindowAt(WN_WindowCount() - 1) : nullptr;
  const std::string title = top && top->title ? top->title : "";
  // A top window without a title is recorded as an empty string, and a title is pushed only when
  // it differs from the last one.
  if (top && (ScreensTest::Titles.empty() || ScreensTest::Titles.back() != title))
    ScreensTest::Titles.push_back(title);
  // An Enter is posted only when nothing is queued and the request brought no event. Once posted,
  // the queue is no longer empty, so the next request does not answer again.
  if (top && top->contents == WNL_DrawMessage && top->shown && event->type == EV_NONE &&
      IN_QueuedCount() == 0) {
    MessageData data;
    std::memcpy(&data, top->contentsData, sizeof data);
    ScreensTest::Messages.push_back(data.text ? data.text : "");
    IN_Event enter{};
    enter.type = EV_KEY;
    enter.scan = SC_ENTER;
    enter.ascii = 13;
    INL_PostEvent(enter);
  }
  if (ScreensTest::Watch) ScreensTest::Watch(top);
}

// Fatal ends become exceptions; the message is printed so a test that did
// not expect one shows why.
void ThrowOnExit(const std::string& message, int exitCode) {
  // A plain zero exit with no message prints nothing.
  if (exitCode != 0 || !message.empty())
    std::fprintf(stderr, "LB_Exit(%d): %s\n", exitCode, message.c_str());
  LB_ThrowOnExit(message, exitCode);
}

}  // namespace

bool SameOptions(const GameOptions& a, const GameOptions& b) {
  return a.level == b.level && a.timeLimit == b.timeLimit && a.gamblePoints == b.gamblePoints &&
         a.selectPoints == b.selectPoints && a.timedPlay == b.timedPlay && a.sound == b.sound &&
         a.randomize == b.randomize && a.displayAnswer == b.displayAnswer &&
         a.humorMode == b.humorMode && a.allowHints == b.allowHints &&
         a.hintPenalty == b.hintPenalty && a.repeatWrong == b.repeatWrong &&
         a.iconBonus == b.iconBonus && a.iconBonusPenalty == b.iconBonusPenalty;
}

// Only the space character is stripped, and text of spaces alone gives "". For example, "  ab "
// gives first = 2 and last = 3, so substr(2, 2) is "ab".
std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The exit handler is set before the devices start, so a start-up failure arrives as
// `LB_FatalError` and is reported as a failure.
void ScreensTest::SetUpTestSuite() {
  LB_SetExitHandler(ThrowOnExit);
  try {
    bl_test::StartHeadlessDevices();
  } catch (const LB_FatalError& error) {
    FAIL() << "start-up: " << error.message;
  }
}

void ScreensTest::SetUp() {
  bl_test::ResetHeadlessToolkit();
  Watch = nullptr;
  Messages.clear();
  Titles.clear();
  IN_SetEventHook(Watcher);
  InstallScreenHooks();
  DefaultOptions = BuiltInOptions;
  // `memset` writes 1 into every byte, which ticks every subject for every player.
  for (Player& player : Players) std::memset(player.subjectChosen, 1, sizeof player.subjectChosen);
  // Each test gets its own scratch folder, so companion files never carry over between tests.
  dir_ = std::make_unique<bl_test::TempDir>();
}

void ScreensTest::TearDown() {
  // The hook is removed first so that closing the windows below is not watched or answered.
  IN_SetEventHook(nullptr);
  Watch = nullptr;
  while (Window* top = WN_TopWindow()) WN_CloseWindow(top);
  while (MN_StatusIndex() > 0) MN_PopStatus();
  WN_Shutdown();
  CT_Shutdown();
  MN_Shutdown();
  FreeIcons();
  if (databaseOpen_) DB_CloseDatabase();
  DatabaseName[0] = '\0';
  // Restores the budget in case a test failed between lowering and restoring it.
  LB_SetHeapBudget(LB_DefaultHeapBudget);
  HL_Reset();
}

bl_test::BldFixture ScreensTest::SampleFixture() {
  bl_test::BldFixture db;
  const char* subjects[] = {"Science", "History", "Sports & Games", "Geography",
                            "Music",   "Movies",  "Nature"};
  std::vector<std::uint16_t> all;
  for (int i = 0; i < 7; ++i) {
    // Each subject owns exactly one question with three answers, so subject i maps to `all[i]`.
    const int q = db.AddQuestion("Question " + std::to_string(i) + "?", {"no", "maybe", "yes"});
    all.push_back(static_cast<std::uint16_t>(q));
    db.AddSubject(subjects[i], {static_cast<std::uint16_t>(q)});
  }
  // Sorted as the compiler sorts them; "many" is listed under 120 questions.
  const char* words[] = {"42",    "apple", "axe",   "banana", "bear",  "cherry", "dog",   "eagle",
                         "fig",   "grape", "horse", "iris",   "jay",   "kiwi",   "lemon", "lion",
                         "mango", "many",  "melon", "newt",   "olive", "pear",   "plum",  "rose",
                         "sage",  "tiger", "tulip", "violet", "wolf",  "yak",    "zebra"};
  for (const char* word : words) {
    if (std::strcmp(word, "many") == 0)
      db.AddBrowseWord(word, std::vector<std::uint16_t>(120, all[0]));
    else
      db.AddBrowseWord(word, {all[1]});
  }
  db.AddResource("SW01",
                 "Welcome to the test quiz. This paragraph is long enough to wrap onto a "
                 "second line inside the information screen.");
  for (int i = 2; i <= 11; ++i) {
    char tag[8];
    std::snprintf(tag, sizeof tag, "SW%02d", i);
    // Odd tags (SW03, SW05, ...) get "Line n", while even tags get a single space.
    db.AddResource(tag, i % 2 ? "Line " + std::to_string(i) : " ");
  }
  return db;
}

void ScreensTest::OpenDatabase(const bl_test::BldFixture& db) {
  const std::string name = dir_->Write("QUIZ", db.Build().bytes);
  DB_OpenDatabase(name.c_str());
  // `DatabaseName` is set to the path that `Write` returned, so the loaders look for companions
  // beside it.
  std::snprintf(DatabaseName, sizeof DatabaseName, "%s", name.c_str());
  databaseOpen_ = true;
}

void ScreensTest::WriteCompanion(const std::string& extension,
                                 const std::vector<std::uint8_t>& bytes) {
  dir_->WriteFile("QUIZ" + extension, bytes);
  // Without an open database, `DatabaseName` still points at the scratch QUIZ, so the picture and
  // icon loaders find the companion file.
  if (!databaseOpen_)
    std::snprintf(DatabaseName, sizeof DatabaseName, "%s/QUIZ", dir_->path().c_str());
}

void ScreensTest::Script(const std::string& text) {
  std::string error;
  // Resets the timeout clock so that the end of an earlier script does not count against this one.
  ScriptEndTick = 0;
  // Keyboard activations pause a few ticks each; the closing wait lets every
  // queued key be handled before the script ends.
  ASSERT_TRUE(HL_LoadScriptText(text + "\nwait 40\n", "test", &error)) << error;
}

Control* ScreensTest::Find(Window* window, int id) {
  // The id is narrowed to `unsigned char` for the lookup, and a null window gives null.
  return window ? CT_FindControl(window->controls, static_cast<unsigned char>(id)) : nullptr;
}

bool ScreensTest::Disabled(Window* window, int id) {
  Control* control = Find(window, id);
  return control && (control->flags & CF_DISABLED);
}

bool ScreensTest::Ticked(Window* window, int id) {
  Control* control = Find(window, id);
  return control && (control->flags & CF_TICKED);
}

std::string ScreensTest::TitleText(const Control* control) {
  return control && control->title && control->title->text ? Trim(control->title->text) : "";
}
