// Every dialog as laid out with the game's font: each control's painted
// area inside its window's well, no two controls over each other, each row
// of buttons centred, no Alt key for two things, and the whole window on
// the screen between the menu bar and the status line.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "db/db.h"
#include "game/records.h"
#include "gfx/video.h"
#include "screens/about.h"
#include "screens/browse.h"
#include "screens/game/game_dialogs.h"
#include "screens/game/rules_hooks.h"
#include "screens/help.h"
#include "screens/high_scores.h"
#include "screens/new_game.h"
#include "screens/setup.h"
#include "tests/screens/golden.h"
#include "tests/screens/screens_fixture.h"
#include "tests/support/layout_check.h"
#include "ui/font.h"
#include "ui/menu.h"
#include "ui/window.h"

namespace {

struct Seen {
  std::string wanted;
  std::string golden;  // the golden image to compare the screen with, if any
  bool captured = false;
  std::vector<std::string> faults;
};
Seen Shown;

void CheckWhenShown(Window* top) {
  if (Shown.captured || !top || !top->shown || !top->title || Shown.wanted != top->title) return;
  Shown.captured = true;
  Shown.faults = LayoutFaults(top);
  if (!Shown.golden.empty()) {
    DR_PresentVisible();
    if (const std::string differs = CompareWithGolden(Shown.golden); !differs.empty())
      Shown.faults.push_back(differs);
  }
  // The whole window, frame and title strip included, between the bar and
  // the status line.
  const int h = CT_FontHeight();
  const int outerTop = top->y1 - 10 - h - 1, outerBottom = top->y2 + 11;
  const std::string where = "window (" + std::to_string(top->x1) + ", " + std::to_string(top->y1) +
                            ")-(" + std::to_string(top->x2) + ", " + std::to_string(top->y2) + ")";
  if (outerTop < h || outerBottom > 348 - h || top->x1 - 11 < 0 || top->x2 + 11 > 640) {
    Shown.faults.push_back(where + " reaches the menu bar, the status line or the screen's edge");
  }
}

// A database with COUNT subjects, one of them with a name too long for any
// column, so that the cut is checked as well.
bl_test::BldFixture SubjectsFixture(int count) {
  bl_test::BldFixture db;
  for (int k = 0; k < count; ++k) {
    const int q = db.AddQuestion("Question " + std::to_string(k) + "?", {"no", "yes"});
    const std::string name = k == count / 2
                                 ? "The great ocean liners of the twentieth century and their crews"
                                 : "Subject number " + std::to_string(k + 1);
    db.AddSubject(name, {static_cast<std::uint16_t>(q)});
  }
  return db;
}

struct Dialog {
  const char* name;
  const char* title;  // the window to check
  int subjects;       // 0: the seven of the sample database
  std::function<void()> run;
  const char* golden = "";  // a layout worth keeping as a golden image
  const char* keys = "";    // script lines that lead to the window
};

const Dialog Dialogs[] = {
    {"HighScores", "High Scores", 0,
     [] {
       // The widest entry: a long name beside a five-digit negative score.
       std::snprintf(HighScoreNames[2][0], PlayerNameSize, "%s", std::string(60, 'W').c_str());
       HighScoreStats[2][0].score = -32768;
       HighScoreStats[2][0].date = {2026, 30, 9};
       HighScoreDialog();
       ResetHighScores();
     }},
    {"Setup", "Default Setup", 0, [] { SetupDialog(&DefaultOptions, "Default Setup"); }},
    {"Browse", "Browse", 0, [] { BrowseDialog(); }},
    {"NewGame", "New Game", 0, [] { NewGameDialog(); }},
    {"Player1Subject", "Player 1", 1, [] { PlayerSetupDialog(1); }},
    {"Player10Subjects", "Player 1", 10, [] { PlayerSetupDialog(1); }},
    {"Player25Subjects", "Player 1", 25, [] { PlayerSetupDialog(1); }},
    {"Player31Subjects", "Player 1", 31, [] { PlayerSetupDialog(1); }, "PlayerDialog31Subjects"},
    {"Stop", "Stop this game?", 0, [] { StopGameDialog(); }},
    {"Quit", "Quit Brainlark?", 0, [] { QuitDialog(); }},
    {"About", "Brainlark v1.1.6", 0, [] { ShowAbout(); }},
    {"InformationScreen", "The Test Quiz", 0, [] { ShowInfoScreen(); }},
    {"Overwrite", "Overwrite old saved game?", 0, [] { AskOverwrite(); }},
    {"HelpTopics", "Help Topics", 0, [] { ShowHelp(0); }},
    {"HelpPage", "Help on \"Welcome\"", 0, [] { ShowHelp(0); }, "", "wait 3\nkey F1\n"},
};

void PrintTo(const Dialog& dialog, std::ostream* os) { *os << dialog.name; }

class LayoutTest : public ScreensTest, public ::testing::WithParamInterface<Dialog> {};

TEST_P(LayoutTest, ControlsLieInsideTheWellAndApart) {
  const Dialog& dialog = GetParam();
  bl_test::BldFixture db = dialog.subjects ? SubjectsFixture(dialog.subjects) : SampleFixture();
  db.AddResource("DBNM", "The Test Quiz");
  OpenDatabase(db);
  Shown = Seen{dialog.title, dialog.golden, false, {}};
  Watch = CheckWhenShown;
  // Esc closes every dialog but the high scores, which Enter closes.
  Script(std::string(dialog.keys) + "wait 3\nkey Esc\nwait 2\nkey Enter\nwait 2\n");
  MN_DisableMenus(1);
  dialog.run();
  MN_DisableMenus(0);
  ASSERT_TRUE(Shown.captured) << "never saw \"" << dialog.title << "\"";
  for (const std::string& fault : Shown.faults) ADD_FAILURE() << fault;
}

INSTANTIATE_TEST_SUITE_P(Dialogs, LayoutTest, ::testing::ValuesIn(Dialogs),
                         [](const ::testing::TestParamInfo<Dialog>& info) {
                           return info.param.name;
                         });

}  // namespace
