// The high-score table's rows: names, right-aligned scores, dates and the
// colour of new entries; and the quit dialog's answer.
#include <cstring>
#include <string>
#include <vector>

#include "game/records.h"
#include "gfx/draw.h"
#include "gfx/input.h"
#include "lib/exit.h"
#include "screens/high_scores.h"
#include "screens/menus/menus.h"
#include "tests/e2e/game_screen_fixture.h"
#include "ui/control.h"
#include "ui/title.h"
#include "ui/window.h"

namespace {

struct Label {
  std::string text;
  int x, y, colour;
};

std::vector<Label> Seen;

// Records the labels of the table while its dialog waits.
void RecordTable(IN_Event*) {
  const int count = WN_WindowCount();
  Window* top = count ? WN_WindowAt(count - 1) : nullptr;
  if (!top || !top->title || std::strcmp(top->title, "High Scores") != 0 || !Seen.empty()) return;
  for (Control* c = top->controls; c; c = c->next) {
    if (c->type != CT_LABEL) continue;
    std::string text = c->title->text;
    text = text.substr(1, text.size() - 2);  // controls pad their text with a space each side
    Seen.push_back({text, c->x1, c->y1, c->textColor});
  }
}

const Label* Find(const std::string& text) {
  for (const Label& label : Seen)
    if (label.text == text) return &label;
  return nullptr;
}

using HighScoreTest = GameScreenTest;

TEST_F(HighScoreTest, RowsShowScoresRightAlignedDatesAndNewEntriesInYellow) {
  ResetHighScores();
  // Beginner, second place: new, dated. Advanced, first place: a negative
  // score and a date before 1992, which is not shown.
  HighScoreStats[LEVEL_BEGINNER][1] = PlayerStats{};
  HighScoreStats[LEVEL_BEGINNER][1].isNew = 1;
  HighScoreStats[LEVEL_BEGINNER][1].score = 120;
  HighScoreStats[LEVEL_BEGINNER][1].date = {2026, 14, 3};
  std::strcpy(HighScoreNames[LEVEL_BEGINNER][1], "Ann & Bo");
  HighScoreStats[LEVEL_ADVANCED][0].score = -5;
  HighScoreStats[LEVEL_ADVANCED][0].date = {1991, 2, 5};
  std::strcpy(HighScoreNames[LEVEL_ADVANCED][0], "Old");

  Seen.clear();
  IN_SetEventHook(RecordTable);
  Script("wait 2\nkey Enter\nwait 8\n");
  try {
    HighScoreDialog();
  } catch (const LB_FatalError& error) {
    FAIL() << error.message;
  }
  IN_SetEventHook(nullptr);

  EXPECT_EQ(HighScorePanelY[LEVEL_ADVANCED], 4);
  EXPECT_EQ(HighScorePanelY[LEVEL_INTERMEDIATE], 74);
  EXPECT_EQ(HighScorePanelY[LEVEL_BEGINNER], 144);

  const Label* ann = Find("Ann & Bo");  // shown as typed, no hot key
  ASSERT_NE(ann, nullptr);
  EXPECT_EQ(ann->x, 30);
  EXPECT_EQ(ann->y, 144 + 20);
  EXPECT_EQ(ann->colour, 14);
  const Label* date = Find("March 14, 2026");
  ASSERT_NE(date, nullptr);
  EXPECT_EQ(date->x, 250);
  EXPECT_EQ(date->colour, 14);

  const Label* minus = Find("-5");
  ASSERT_NE(minus, nullptr);
  DR_SetFont(0);
  EXPECT_EQ(minus->x + DR_MeasureString("-5"), 205);
  EXPECT_EQ(minus->y, 4 + 5);
  EXPECT_EQ(minus->colour, 11);
  EXPECT_EQ(Find("February 2, 1991"), nullptr);

  // Nine names; the untouched ones are the defaults with score 1.
  int defaults = 0;
  for (const Label& label : Seen) defaults += label.text == "Brainlark!";
  EXPECT_EQ(defaults, 7);
  EXPECT_EQ(WN_WindowCount(), 0);
}

struct QuitCase {
  const char* keys;
  bool quits;
};

class QuitDialogTest : public GameScreenTest, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(QuitDialogTest, EnterQuitsAndEscReturns) {
  QuitChosen = 0;
  Script(std::string(GetParam().keys) + "\nwait 8\n");
  EXPECT_EQ(QuitDialog(), GetParam().quits);
  EXPECT_EQ(QuitChosen, GetParam().quits ? 1 : 0);
  EXPECT_EQ(WN_WindowCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, QuitDialogTest,
                         ::testing::Values(QuitCase{"key Enter", true}, QuitCase{"key Esc", false},
                                           QuitCase{"key Alt+C", false}));

}  // namespace
