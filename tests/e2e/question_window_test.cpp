// One question in the question window, played with scripted keys: the
// level's controls, judging, scoring, the timer, hints and stakes.
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "db/db.h"
#include "game/question_layout.h"
#include "game/records.h"
#include "gfx/draw.h"
#include "gfx/input.h"
#include "gfx/video.h"
#include "lib/exit.h"
#include "lib/memory.h"
#include "lib/random.h"
#include "pictures/pictures.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "screens/game/question_window.h"
#include "screens/menus/menus.h"
#include "tests/e2e/game_screen_fixture.h"
#include "tests/screens/golden.h"
#include "tests/support/layout_check.h"
#include "ui/control.h"
#include "ui/font.h"
#include "ui/menu.h"
#include "ui/title.h"
#include "ui/window.h"

namespace {

// Questions with one answer: whatever the shuffle, the statement shows the
// right answer, the only letter is A and the typed answer is known.
bl_test::BldFixture OneAnswerQuiz() {
  bl_test::BldFixture db;
  db.AddQuestion("Which river flows through Paris?", {"Seine"}, "It starts with S", "Any atlas");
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
  db.AddQuestion(
      "Which of these rivers flows through Paris, the capital city of France, on its way "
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

INSTANTIATE_TEST_SUITE_P(AllLevels, QuestionLevels,
                         ::testing::Values(LevelCase{LEVEL_BEGINNER, "key T\n"},
                                           LevelCase{LEVEL_INTERMEDIATE, "key A\n"},
                                           LevelCase{LEVEL_ADVANCED, "type  SEINE!\nkey Enter\n"}));

// No Alt key reaches two things in the question window, whatever the number
// of answers, in a game (its menu bar answering Alt+I, P, S, G and Q) and
// in browse mode: an answer letter that another control or the bar takes
// is chosen by its letter alone, and Alt+letter goes to the other one.
TEST_F(GameScreenTest, EveryAltKeyOfTheQuestionWindowReachesOneThing) {
  OpenDatabase(OneAnswerQuiz(), LEVEL_INTERMEDIATE);
  CreateMenus();
  OpenQuestionWindow();
  char question[] = "Which of these?";
  char answers[8][2] = {"a", "b", "c", "d", "e", "f", "g", "h"};
  for (const bool browse : {false, true}) {
    if (browse)
      MN_DisableMenus(1);  // the browse dialog keeps the bar off
    else
      ShowGameMenus();
    for (int n = 2; n <= 8; ++n) {
      QuestionRecord record{};
      record.text[0] = question;
      for (int i = 0; i < n; ++i) record.text[8 + i] = answers[i];
      record.answerCount = static_cast<std::uint8_t>(n);
      record.contents = 1 | 2 | 4;
      GameOptions options = BuiltInOptions;
      options.level = LEVEL_INTERMEDIATE;
      BuildQuestionControls(QuestionWindow, "", browse, false, &record, &options);
      for (const std::string& fault : HotkeyFaults(QuestionWindow))
        ADD_FAILURE() << n << " answers" << (browse ? ", browsing: " : ": ") << fault;
      // Every answer is still chosen by its letter alone.
      for (int i = 0; i < n; ++i) {
        const Control* letter = CT_FindControl(QuestionWindow->controls,
                                               static_cast<unsigned char>(QC_FIRSTLETTER + i));
        ASSERT_NE(letter, nullptr);
        EXPECT_EQ(letter->title->shortcut, IN_ScanCodeOf(static_cast<char>('A' + i)));
      }
    }
    if (browse)
      MN_DisableMenus(0);
    else
      HideGameMenus();
  }
  CloseQuestionWindow();
  for (Menu*& item : MenuItems) {
    if (item) MN_FreeMenu(item);
    item = nullptr;
  }
}

// A Beginner answer too long for one line is centred in the window as a
// block, by its widest line, not by its last; "Answer:" ends where it starts.
TEST_F(GameScreenTest, AWrappedBeginnerAnswerStandsCentredAsABlock) {
  OpenDatabase(OneAnswerQuiz(), LEVEL_BEGINNER);
  OpenQuestionWindow();
  char question[] = "Which expedition first crossed the Antarctic continent by land?";
  // Words enough for a full first line and a short second one, where a
  // block placed by its last line would stand far to the right.
  std::string text = "The Commonwealth Trans-Antarctic Expedition";
  DR_SetFont(0);
  for (const char* word :
       {"of", "1955", "to", "1958,", "led", "by", "Vivian", "Fuchs", "and", "Edmund", "Hillary"}) {
    const std::string longer = text + " " + word;
    const std::string_view answers[] = {longer};
    if (LayoutQuestion(CT_FontMetrics(), question, LEVEL_BEGINNER, answers, 0)
            .shownAnswer.text.lines > 1) {
      text = longer;
      break;
    }
    text = longer;
  }
  std::vector<char> answer(text.begin(), text.end());
  answer.push_back('\0');
  QuestionRecord record{};
  record.text[0] = question;
  record.text[8] = answer.data();
  record.answerCount = 1;
  GameOptions options = BuiltInOptions;
  options.level = LEVEL_BEGINNER;
  BuildQuestionControls(QuestionWindow, "", false, false, &record, &options);
  WN_ShowWindow(QuestionWindow, 1);
  DR_PresentVisible();
  const std::uint8_t* page = HL_VisiblePage();
  const int h = CT_FontHeight(), top = QuestionWindow->y1 + 5 * h;
  int left = 640, right = -1, lines = 0;
  for (int y = top; y < top + 4 * h; y += h) {
    bool any = false;
    for (int yy = y; yy < y + h; ++yy)
      for (int x = QuestionWindow->x1; x < QuestionWindow->x2; ++x)
        if (page[yy * 640 + x] == 14) {  // the answer's yellow
          left = std::min(left, x);
          right = std::max(right, x);
          any = true;
        }
    lines += any;
  }
  ASSERT_EQ(lines, 2) << "the answer wraps: " << text;
  const int centre = (QuestionWindow->x1 + QuestionWindow->x2) / 2;
  // The toolkit counts a space and 2 pixels after a paragraph's text.
  const int slack = CT_TextWidth(" ") / 2 + 2;
  EXPECT_NEAR((left + right) / 2.0, centre, slack) << "block " << left << "-" << right;
  const Control* label = QuestionWindow->controls->next;  // "&Answer:", after the question
  ASSERT_NE(label, nullptr);
  EXPECT_LE(QuestionWindow->x1 + label->x2, left);
  CloseQuestionWindow();
}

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
  const int h = CT_FontHeight();
  const int bottom = 170 - 20;
  const int column = (600 - 30) / 2;  // four answers: two columns
  struct Place {
    int id, x, y;  // y -1: not pinned
  };
  const std::vector<Place> row = {
      {QC_HINT, 10, bottom}, {QC_REFERENCE, 70, bottom}, {QC_ICONBONUS, 170, bottom}};
  const struct {
    const char* what;
    int level;
    bool browse, timed, stake;
    std::vector<Place> places;
  } cases[] = {
      {"Beginner", LEVEL_BEGINNER, false, false, false, {{QC_TRUE, 245, -1}, {QC_FALSE, 305, -1}}},
      {"Intermediate",
       LEVEL_INTERMEDIATE,
       false,
       false,
       false,
       {{QC_FIRSTLETTER, 30, 5 * h},
        {QC_FIRSTLETTER + 1, 30, -1},
        {QC_FIRSTLETTER + 2, column + 30, 5 * h},
        {QC_FIRSTLETTER + 3, column + 30, -1}}},
      {"Advanced", LEVEL_ADVANCED, false, false, false, {{QC_OK, 10, 5 * h}}},
      {"timed, with stakes",
       LEVEL_ADVANCED,
       false,
       true,
       true,
       {{QC_POINTS, 310, bottom}, {QC_TIMEBOX, 420, bottom}}},
      {"browse",
       LEVEL_BEGINNER,
       true,
       false,
       false,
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
      const Control* control =
          CT_FindControl(QuestionWindow->controls, static_cast<unsigned char>(p.id));
      ASSERT_NE(control, nullptr) << c.what << ": control " << p.id;
      EXPECT_EQ(control->x1, p.x) << c.what << ": control " << p.id;
      if (p.y >= 0) {
        EXPECT_EQ(control->y1, p.y) << c.what << ": control " << p.id;
      }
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
  db.AddQuestion("The Great Wall of China can be seen from the Moon with the naked eye.",
                 {"True", "False"}, "It is long, but only a few metres wide.");
  db.AddQuestion("Is a tomato a fruit?", {"No", "Yes"});
  for (unsigned seed = 1; seed <= 6; ++seed) {
    for (const auto& [question, key, right] :
         {std::tuple{0, "F", true}, std::tuple{0, "T", false}, std::tuple{1, "T", true},
          std::tuple{1, "F", false}}) {
      OpenDatabase(db, LEVEL_BEGINNER);
      LB_SeedRandom(seed);
      Script("key " + std::string(key) + "\n" + Acknowledge);
      Ask(question);
      EXPECT_EQ(Players[0].stats.correct, right ? 1 : 0)
          << "seed " << seed << ", question " << question << ", " << key;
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
  EXPECT_EQ(trueButton->y1, 5 * CT_FontHeight());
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

// While the clock counts down and nothing else moves, the program sleeps
// from one second to the next: each wait ends on the first tick of a new
// calendar second, never more than a second away.
TEST_F(GameScreenTest, ATimedQuestionSleepsFromSecondToSecond) {
  OpenDatabase(OneAnswerQuiz(), LEVEL_INTERMEDIATE);
  Players[0].options.timedPlay = 1;
  Players[0].options.timeLimit = 10;
  HL_RecordWaits();
  Script(std::string("wait 200\n") + Acknowledge);
  Ask(0);
  const std::uint32_t timedOut = 182;  // ten seconds of ticks
  int counting = 0;
  for (const HL_Wait& wait : HL_Waits()) {
    if (counting == 0 && wait.ahead > 19) continue;  // before the question is up
    if (wait.tick >= timedOut - 19) break;
    const std::uint32_t due = wait.tick + wait.ahead;
    const auto secondOf = [](std::uint32_t tick) {
      return static_cast<long>(tick / PL_TicksPerSecond);
    };
    EXPECT_LE(wait.ahead, 19u) << "at tick " << wait.tick;
    EXPECT_NE(secondOf(due), secondOf(due - 1)) << "at tick " << wait.tick << ", due " << due;
    ++counting;
  }
  EXPECT_GT(counting, 100);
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
  db.AddBrowseWord("question",
                   {static_cast<std::uint16_t>(first), static_cast<std::uint16_t>(second)});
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
