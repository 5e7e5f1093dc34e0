// One question in the question window, played with scripted keys: the
// level's controls, judging, scoring, the timer, hints and stakes.
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "db/db.h"
#include "game/records.h"
#include "lib/exit.h"
#include "lib/memory.h"
#include "lib/random.h"
#include "gfx/draw.h"
#include "screens/menus/menus.h"
#include "pictures/pictures.h"
#include "screens/game/question_window.h"
#include "tests/e2e/game_screen_fixture.h"
#include "tests/screens/golden.h"
#include "tests/support/layout_check.h"
#include "ui/control.h"
#include "ui/font.h"
#include "ui/window.h"

namespace {

// Questions with one answer: whatever the shuffle, the statement shows the
// right answer, the only letter is A and the typed answer is known.
bl_test::BldFixture OneAnswerQuiz() {
  bl_test::BldFixture db;
  db.AddQuestion("Which river flows through Paris?", {"Seine"}, "It starts with S",
                 "Any atlas");
  return db;
}

// A key that fires a button holds it pressed for 4 ticks, and a result
// flashes for 18; a message drops the keys typed before it opened, so the
// acknowledging key comes after a wait.
constexpr const char* Acknowledge = "wait 25\nkey Space\nwait 2\n";

struct LevelCase {
  int level;
  const char* answer;  // script lines that answer right
};

class QuestionLevels : public GameScreenTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(QuestionLevels, RightAnswerScoresTenAndPlaysTheRisingTones) {
  OpenDatabase(OneAnswerQuiz(), GetParam().level);
  Script(std::string(GetParam().answer) + Acknowledge);
  Ask(0);

  const PlayerStats& stats = Players[0].stats;
  EXPECT_EQ(stats.score, 10);
  EXPECT_EQ(stats.correct, 1);
  EXPECT_EQ(stats.missed, 0);
  EXPECT_EQ(Tones(), (std::vector<int>{170, 341, 682}));
  EXPECT_EQ(QuestionWindow, nullptr) << "a window DoQuestion opened is closed again";
  EXPECT_EQ(WN_WindowCount(), 0);
}

std::vector<std::string> QuestionWindowFaults;
bool QuestionWindowSeen = false;

// Runs at every full repaint (the question window installs its own event
// hook): checks the question window whenever it is on top with its controls.
void CheckQuestionWindow() {
  WNL_DrawBackground();
  if (!QuestionWindow || !QuestionWindow->shown || !QuestionWindow->controls) return;
  if (WN_WindowAt(WN_WindowCount() - 1) != QuestionWindow) return;
  QuestionWindowSeen = true;
  QuestionWindowFaults = LayoutFaults(QuestionWindow);
}

// With every optional control there: the timer, the stake field and the
// hint button, and as many answers as a question holds.
TEST_P(QuestionLevels, ControlsLieInsideTheWellAndApart) {
  bl_test::BldFixture db;
  db.AddQuestion("Which of these rivers flows through Paris, the capital city of France, on its way "
                 "to the English Channel?",
                 {"Loire", "Rhone", "Garonne", "Danube", "Rhine", "Thames", "Tiber", "Seine"},
                 "It starts with S", "Any atlas");
  OpenDatabase(db, GetParam().level);
  Players[0].options.timedPlay = 1;
  Players[0].options.selectPoints = 1;
  QuestionWindowSeen = false;
  QuestionWindowFaults.clear();
  WN_SetBackgroundRoutine(CheckQuestionWindow);
  Script(std::string(GetParam().answer) + Acknowledge);
  Ask(0);
  WN_SetBackgroundRoutine(nullptr);
  ASSERT_TRUE(QuestionWindowSeen);
  for (const std::string& fault : QuestionWindowFaults) ADD_FAILURE() << fault;
}

void PrintTo(const LevelCase& c, std::ostream* os) { *os << "level " << c.level; }

INSTANTIATE_TEST_SUITE_P(
    AllLevels, QuestionLevels,
    ::testing::Values(LevelCase{LEVEL_BEGINNER, "key T\n"}, LevelCase{LEVEL_INTERMEDIATE, "key A\n"},
                      LevelCase{LEVEL_ADVANCED, "type  SEINE!\nkey Enter\n"}));

// Where each control of the question window starts, relative to the
// interior (600 x 170 pixels): the level's own controls, the bottom row of
// buttons and boxes, and the browse buttons.
TEST_F(GameScreenTest, ControlsStandWhereEachLevelPutsThem) {
  OpenDatabase(OneAnswerQuiz(), LEVEL_BEGINNER);
  OpenQuestionWindow();
  char question[] = "Which river flows through Paris?";
  char answers[4][8] = {"Rhine", "Thames", "Danube", "Seine"};
  QuestionRecord record{};
  record.text[0] = question;
  for (int i = 0; i < 4; ++i) record.text[8 + i] = answers[i];
  record.answerCount = 4;
  record.contents = 1 | 2 | 4;
  record.correctAnswer = 3;
  record.shownAnswer = 3;

  DR_SetFont(0);
  const int h = CTL_FontHeight();
  const int bottom = 170 - 20;
  const int column = (600 - 30) / 2;  // four answers: two columns
  struct Place {
    int id, x, y;  // y -1: not pinned
  };
  const std::vector<Place> row = {{QC_HINT, 10, bottom}, {QC_REFERENCE, 70, bottom}, {QC_ICONBONUS, 170, bottom}};
  const struct {
    const char* what;
    int level;
    bool browse, timed, stake;
    std::vector<Place> places;
  } cases[] = {
      {"Beginner", LEVEL_BEGINNER, false, false, false, {{QC_TRUE, 245, -1}, {QC_FALSE, 305, -1}}},
      {"Intermediate", LEVEL_INTERMEDIATE, false, false, false,
       {{QC_FIRSTLETTER, 30, 5 * h}, {QC_FIRSTLETTER + 1, 30, -1},
        {QC_FIRSTLETTER + 2, column + 30, 5 * h}, {QC_FIRSTLETTER + 3, column + 30, -1}}},
      {"Advanced", LEVEL_ADVANCED, false, false, false, {{QC_OK, 10, 5 * h}}},
      {"timed, with stakes", LEVEL_ADVANCED, false, true, true, {{QC_POINTS, 310, bottom}, {QC_TIMEBOX, 420, bottom}}},
      {"browse", LEVEL_BEGINNER, true, false, false,
       {{QC_NEXT, 310, bottom}, {QC_PREVIOUS, 370, bottom}, {QC_CANCEL, 450, bottom}}},
  };
  for (const auto& c : cases) {
    GameOptions options = BuiltInOptions;
    options.level = static_cast<std::uint8_t>(c.level);
    options.timedPlay = c.timed;
    options.selectPoints = c.stake;
    BuildQuestionControls(QuestionWindow, "", c.browse, false, &record, &options);
    std::vector<Place> places = row;
    places.insert(places.end(), c.places.begin(), c.places.end());
    for (const Place& p : places) {
      const Control* control = CT_FindControl(QuestionWindow->controls, static_cast<unsigned char>(p.id));
      ASSERT_NE(control, nullptr) << c.what << ": control " << p.id;
      EXPECT_EQ(control->x1, p.x) << c.what << ": control " << p.id;
      if (p.y >= 0) EXPECT_EQ(control->y1, p.y) << c.what << ": control " << p.id;
    }
  }
  // The answer field follows the OK button.
  GameOptions advanced = BuiltInOptions;
  advanced.level = LEVEL_ADVANCED;
  BuildQuestionControls(QuestionWindow, "", false, false, &record, &advanced);
  const Control* answer = CT_FindControl(QuestionWindow->controls, QC_ANSWER);
  const Control* ok = CT_FindControl(QuestionWindow->controls, QC_OK);
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer->x1, ok->x2 + 10);
  EXPECT_EQ(answer->y1, 5 * h);
  CloseQuestionWindow();
}

// A question whose answers are True and False is asked at Beginner as it
// stands, judged by its right answer whatever the shuffle shows.
TEST_F(GameScreenTest, TrueFalseQuestionAtBeginnerAsksItself) {
  bl_test::BldFixture db;
  db.AddQuestion("The Great Wall of China can be seen from the Moon with the naked eye.", {"True", "False"},
                 "It is long, but only a few metres wide.");
  db.AddQuestion("Is a tomato a fruit?", {"No", "Yes"});
  for (unsigned seed = 1; seed <= 6; ++seed) {
    for (const auto& [question, key, right] : {std::tuple{0, "F", true}, std::tuple{0, "T", false},
                                               std::tuple{1, "T", true}, std::tuple{1, "F", false}}) {
      OpenDatabase(db, LEVEL_BEGINNER);
      LB_SeedRandom(seed);
      Script("key " + std::string(key) + "\n" + Acknowledge);
      Ask(question);
      EXPECT_EQ(Players[0].stats.correct, right ? 1 : 0) << "seed " << seed << ", question " << question << ", " << key;
      DB_CloseDatabase();
    }
  }
}

// Where the statement's answer would stand, a true/false question shows
// nothing: True and False come right under it.
TEST_F(GameScreenTest, TrueFalseQuestionLooksAsItReads) {
  OpenDatabase(OneAnswerQuiz(), LEVEL_BEGINNER);
  OpenQuestionWindow();
  char question[] = "The Great Wall of China can be seen from the Moon with the naked eye.";
  char hint[] = "It is long, but only a few metres wide.";
  char answers[2][8] = {"True", "False"};
  QuestionRecord record{};
  record.text[0] = question;
  record.text[1] = hint;
  for (int i = 0; i < 2; ++i) record.text[8 + i] = answers[i];
  record.answerCount = 2;
  record.contents = 1 | 2 | 0x300;
  record.correctAnswer = 1;
  record.shownAnswer = 1;
  GameOptions options = BuiltInOptions;
  options.level = LEVEL_BEGINNER;
  BuildQuestionControls(QuestionWindow, "Tester\n\nGeneral", false, false, &record, &options);
  int paragraphs = 0, labels = 0;
  for (const Control* c = QuestionWindow->controls; c; c = c->next) {
    paragraphs += c->type == CT_PARA;
    labels += c->type == CT_LABEL;
  }
  EXPECT_EQ(paragraphs, 1) << "the question alone";
  EXPECT_EQ(labels, 0) << "no \"Answer:\"";
  DR_SetFont(0);
  const Control* trueButton = CT_FindControl(QuestionWindow->controls, QC_TRUE);
  const Control* falseButton = CT_FindControl(QuestionWindow->controls, QC_FALSE);
  ASSERT_NE(trueButton, nullptr);
  ASSERT_NE(falseButton, nullptr);
  EXPECT_EQ(trueButton->y1, 5 * CTL_FontHeight());
  EXPECT_EQ(falseButton->y1, trueButton->y1);
  WN_ShowWindow(QuestionWindow, 1);
  WN_RedrawAll();
  DR_UpdateScreen();
  EXPECT_EQ(CompareWithGolden("true_false_beginner"), "");
  CloseQuestionWindow();
}

TEST_F(GameScreenTest, WrongTypedAnswerScoresNothingAndBuzzes) {
  OpenDatabase(OneAnswerQuiz(), LEVEL_ADVANCED);
  Script(std::string("type Thames\nkey Enter\n") + Acknowledge);
  Ask(0);
  EXPECT_EQ(Players[0].stats.score, 0);
  EXPECT_EQ(Players[0].stats.missed, 1);
  EXPECT_EQ(Tones(), (std::vector<int>{99}));
}

struct TimeoutCase {
  int limit;
  int warningBeeps;  // one a second from 5 left, only with limits of 10 and more
};

class TimedQuestion : public GameScreenTest, public ::testing::WithParamInterface<TimeoutCase> {};

TEST_P(TimedQuestion, RunsOutAndCountsAsTimeout) {
  OpenDatabase(OneAnswerQuiz(), LEVEL_INTERMEDIATE);
  Players[0].options.timedPlay = 1;
  Players[0].options.timeLimit = static_cast<std::int16_t>(GetParam().limit);
  Script(std::string("wait 200\n") + Acknowledge);
  Ask(0);

  const PlayerStats& stats = Players[0].stats;
  EXPECT_EQ(stats.timeouts, 1);
  EXPECT_EQ(stats.seqTimeouts, 1);
  EXPECT_EQ(stats.missed, 1);
  EXPECT_EQ(stats.score, 0);
  std::vector<int> expected(GetParam().warningBeeps, 1193);
  expected.push_back(99);
  EXPECT_EQ(Tones(), expected);
}

INSTANTIATE_TEST_SUITE_P(Limits, TimedQuestion,
                         ::testing::Values(TimeoutCase{10, 5}, TimeoutCase{9, 0}));

// A name as long as a saved game can hold and a long subject are cut to
// their stretch of the title strip; drawn whole they ran past the screen.
TEST_F(GameScreenTest, LongNameAndSubjectAreCutInTheTitle) {
  bl_test::BldFixture db;
  db.AddQuestion("Which river flows through Paris?", {"Seine"});
  db.AddSubject(std::string(100, 'S'), {0});
  OpenDatabase(db, LEVEL_BEGINNER);
  std::memset(Players[0].name, 'W', PlayerNameSize - 1);
  Players[0].name[PlayerNameSize - 1] = '\0';
  Players[0].bonusKind = BONUS_SCORE;  // the centre part too
  Script(std::string("key T\n") + Acknowledge);
  Ask(0);  // a fatal error fails the test
  EXPECT_GT(Players[0].stats.score, 0);
}

TEST_F(GameScreenTest, HintReadTwiceCostsFivePointsOnce) {
  OpenDatabase(OneAnswerQuiz(), LEVEL_BEGINNER);
  Script(std::string("key Alt+H\nwait 8\nkey Space\nkey Alt+H\nwait 8\nkey Space\nkey T\n") +
         Acknowledge);
  Ask(0);
  EXPECT_EQ(Players[0].stats.score, 5);
  EXPECT_EQ(Players[0].stats.hints, 1);
  EXPECT_EQ(Players[0].stats.curHint, 1);
}

TEST_F(GameScreenTest, StakeOutOfRangeIsResetToTen) {
  OpenDatabase(OneAnswerQuiz(), LEVEL_INTERMEDIATE);
  Players[0].options.selectPoints = 1;
  Players[0].options.gamblePoints = 30;
  // The stake field is the only edit field: typing goes there at once.
  Script(std::string("key BkSp\nkey BkSp\ntype 101\nkey A\nwait 8\nkey Space\n") + Acknowledge);
  Ask(0);
  EXPECT_EQ(Players[0].options.gamblePoints, 10);
  EXPECT_EQ(Players[0].stats.score, 10);
}

TEST_F(GameScreenTest, StakeIsWonOrLost) {
  OpenDatabase(OneAnswerQuiz(), LEVEL_ADVANCED);
  Players[0].options.selectPoints = 1;
  Players[0].options.gamblePoints = 30;
  // At Advanced level typing goes to the answer field first.
  Script(std::string("type Loire\nkey Enter\n") + Acknowledge);
  Ask(0);
  EXPECT_EQ(Players[0].stats.score, -30);
  EXPECT_EQ(Players[0].options.gamblePoints, 30);
}

}  // namespace

namespace {

TEST_F(GameScreenTest, QuestionsLeaveNoMemoryBehind) {
  OpenDatabase(OneAnswerQuiz(), LEVEL_ADVANCED);
  Players[0].options.timedPlay = 1;
  Players[0].options.sound = 0;  // the headless tone log grows with every tone
  std::string script;
  for (int i = 0; i < 21; ++i) script += std::string("type Seine\nkey Enter\n") + Acknowledge;
  Script(script);
  Ask(0);  // warm up whatever is allocated once
  const long before = LB_HeapInUse();
  for (int i = 0; i < 20; ++i) Ask(0);
  EXPECT_EQ(LB_HeapInUse(), before);
}

}  // namespace

namespace {

TEST_F(GameScreenTest, BrowseStepsThroughTheWordsQuestionsWithoutTimerOrScore) {
  bl_test::BldFixture db;
  const int first = db.AddQuestion("First question?", {"One"});
  const int second = db.AddQuestion("Second question?", {"Two"});
  db.AddBrowseWord("question", {static_cast<std::uint16_t>(first), static_cast<std::uint16_t>(second)});
  OpenDatabase(db, LEVEL_BEGINNER);
  DefaultOptions.level = LEVEL_BEGINNER;
  DefaultOptions.timedPlay = 1;  // browsing is never timed
  DefaultOptions.timeLimit = 5;
  BrowseWordIndex = 0;
  BrowsePosition = 0;
  // Previous is greyed on the first question; Next moves on; the wait is
  // longer than the time limit; answering the last question ends browsing.
  Script(std::string("key Alt+P\nwait 6\nkey Alt+N\nwait 6\nwait 150\nkey T\n") + Acknowledge);
  try {
    DoQuestion(0, true, nullptr, &DefaultOptions);
  } catch (const LB_FatalError& error) {
    FAIL() << error.message;
  }
  EXPECT_EQ(BrowsePosition, 2);
  EXPECT_EQ(Tones(), (std::vector<int>{170, 341, 682}));
  EXPECT_EQ(WN_WindowCount(), 0);
  EXPECT_EQ(Players[0].stats.correct, 0) << "browsing scores nothing";
}

}  // namespace

namespace {

TEST_F(GameScreenTest, IconBonusGivesBackTheTimeItTook) {
  OpenDatabase(OneAnswerQuiz(), LEVEL_INTERMEDIATE);
  // One icon, last seen with question 0: every question offers its bonus.
  static const std::uint8_t planes[4 * 16 * 2] = {};
  static DR_Image icon{16, 16, planes};
  Icons[0] = &icon;
  IconCount = 1;
  Player& player = Players[0];
  player.options.iconBonus = 1;
  player.options.timedPlay = 1;
  player.options.timeLimit = 10;  // 182 ticks
  player.iconQuestion[0] = 0;
  // Two seconds into the question, Icon Bonus; the bonus question (timed on
  // its own) is answered at once but its result is read for 11 seconds.
  // Back in the first question some 8 seconds are left, and 3 later it is
  // answered in time.
  Script(std::string("wait 36\nkey Alt+U\nwait 8\ntype Seine\nkey Enter\nwait 25\nwait 200\n"
                     "key Space\nwait 3\nwait 60\nkey A\n") +
         Acknowledge);
  Ask(0);
  Icons[0] = nullptr;
  IconCount = 0;

  EXPECT_EQ(player.stats.bonuses, 1);
  EXPECT_EQ(player.stats.correct, 1);
  EXPECT_EQ(player.stats.timeouts, 0);
  EXPECT_EQ(player.stats.score, 30);
  EXPECT_EQ(player.bonusKind, BONUS_NONE);
}

}  // namespace

namespace {

TEST_F(GameScreenTest, PauseGivesBackTheTimeItTook) {
  OpenDatabase(OneAnswerQuiz(), LEVEL_INTERMEDIATE);
  CreateMenus();
  ShowGameMenus();
  Players[0].options.timedPlay = 1;
  Players[0].options.timeLimit = 10;  // 182 ticks
  // Paused for 16 seconds after two; answered three seconds after resuming.
  Script(std::string("wait 36\nkey Alt+P\nwait 300\nkey Space\nwait 60\nkey A\n") + Acknowledge);
  Ask(0);
  EXPECT_EQ(Players[0].stats.timeouts, 0);
  EXPECT_EQ(Players[0].stats.correct, 1);
  EXPECT_FALSE(QuestionPaused);
}

}  // namespace
