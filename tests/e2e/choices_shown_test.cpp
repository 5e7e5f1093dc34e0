// Questions that cannot be answered by typing, played at every level: a
// question that refers to its choices, right answers that speak of the
// others, and one too long to type. At Advanced they show their choices
// and say so on the status line; at Beginner "All of these" is never the
// answer shown.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/records.h"
#include "lib/random.h"
#include "screens/game/question_window.h"
#include "tests/bldc/bldc_test_util.h"
#include "tests/e2e/game_screen_fixture.h"
#include "tests/screens/golden.h"
#include "ui/control.h"
#include "ui/paragraph.h"
#include "ui/status.h"
#include "ui/window.h"

namespace {

const char* const Quiz =
    "subject: Nature\n"
    "Q: Which of these is not a fish?\n- Trout\n- Salmon\n- Cod\n+ Whale\n"
    "Q: Which of these are mammals?\n- Whale\n- Bat\n- Dolphin\n+ All of these\n"
    "Q: Which of these is a prime number?\n- 4\n- 6\n- 8\n+ None of the above\n"
    "Q: What was the rebels' motto?\n- Truth\n- Freedom\n- Honour\n+ Thou Art the Ruler of the "
    "Minds of All People\n";
const char* const Right[] = {"Whale", "All of these", "None of the above",
                             "Thou Art the Ruler of the Minds of All People"};

bl_test::Bytes CompiledQuiz() {
  bl_test::TempDir dir;
  Diagnostics diags;
  EXPECT_TRUE(bldc_test::Compile(dir, {{"quiz.blq", Quiz}}, diags));
  std::ifstream file(dir.path() + "/OUT.BLD", std::ios::binary);
  return bl_test::Bytes(std::istreambuf_iterator<char>(file), {});
}

// What the question window showed while the question was asked.
struct Seen {
  bool answerField = false;
  std::vector<std::string> choices;  // by letter
  std::string shown;                 // the Beginner statement's answer
  std::string status;
};
Seen Shown;

std::string ParaText(const Control* c) {
  std::string text;
  for (int i = 0; i < CT_ParaLineCount(c); ++i)
    text += (text.empty() ? "" : " ") + std::string(CT_ParaLine(c, i));
  return text;
}

void Capture() {
  WNL_DrawBackground();
  if (!QuestionWindow || !QuestionWindow->shown || !QuestionWindow->controls) return;
  if (WN_WindowAt(WN_WindowCount() - 1) != QuestionWindow) return;
  Seen seen;
  const Control* previous = nullptr;
  int paragraphs = 0;
  for (const Control* c = QuestionWindow->controls; c; c = c->next) {
    if (c->id == QC_ANSWER) seen.answerField = true;
    if (c->type == CT_PARA && ++paragraphs > 1) {
      if (previous && previous->id >= QC_FIRSTLETTER && previous->id < QC_FIRSTLETTER + 8)
        seen.choices.push_back(ParaText(c));
      else
        seen.shown = ParaText(c);
    }
    previous = c;
  }
  seen.status = MN_StatusText() ? MN_StatusText() : "";
  Shown = seen;
}

class ChoicesShown : public GameScreenTest {
 protected:
  // Asks QUESTION at LEVEL with the seed SEED, answering with KEY.
  Seen Play(int question, int level, unsigned seed, const std::string& key, bool& right) {
    OpenDatabase(image_, level);
    Shown = Seen{};
    WN_SetBackgroundRoutine(Capture);
    LB_SeedRandom(seed);
    Script("key " + key + "\nwait 25\nkey Space\nwait 2\n");
    Ask(question);
    WN_SetBackgroundRoutine(nullptr);
    right = Players[0].stats.correct == 1;
    DB_CloseDatabase();
    return Shown;
  }
  bl_test::Bytes image_ = CompiledQuiz();
};

}  // namespace

TEST_F(ChoicesShown, EachKindPlaysAtEveryLevel) {
  for (int question = 0; question < 4; ++question) {
    SCOPED_TRACE(Right[question]);
    for (unsigned seed : {3u, 11u}) {
      // Intermediate and Advanced: lettered choices, judged by the letter.
      for (int level : {LEVEL_INTERMEDIATE, LEVEL_ADVANCED}) {
        bool right = false;
        const Seen seen = Play(question, level, seed, "A", right);
        ASSERT_EQ(seen.choices.size(), 4u) << "level " << level;
        EXPECT_FALSE(seen.answerField);
        EXPECT_EQ(seen.status.find("cannot be typed") != std::string::npos, level == LEVEL_ADVANCED)
            << seen.status;
        int letter = 0;
        while (seen.choices[letter] != Right[question]) ++letter;
        EXPECT_EQ(right, letter == 0);
        Play(question, level, seed, std::string(1, static_cast<char>('A' + letter)), right);
        EXPECT_TRUE(right) << "level " << level << ", letter " << letter;
      }
      // Beginner: a statement about one answer; for "All of these" and
      // "None of the above" one of the others, true or false for all alike.
      bool right = false;
      const Seen seen = Play(question, LEVEL_BEGINNER, seed, "T", right);
      ASSERT_FALSE(seen.shown.empty());
      const bool trueIsRight = question == 1 || (question != 2 && seen.shown == Right[question]);
      if (question == 1 || question == 2) EXPECT_NE(seen.shown, Right[question]);
      EXPECT_EQ(right, trueIsRight) << seen.shown;
      Play(question, LEVEL_BEGINNER, seed, "F", right);
      EXPECT_EQ(right, !trueIsRight) << seen.shown;
    }
  }
}

// What a player sees of the question that refers to its choices, at each
// level (the images are kept in tests/e2e/golden/ and were looked at).
TEST_F(ChoicesShown, LooksAsItPlays) {
  for (const auto& [level, name] : {std::pair{LEVEL_BEGINNER, "choices_beginner"},
                                    std::pair{LEVEL_INTERMEDIATE, "choices_intermediate"},
                                    std::pair{LEVEL_ADVANCED, "choices_advanced"}}) {
    OpenDatabase(image_, level);
    LB_SeedRandom(5);
    const std::string file = std::string(name) + ".snap.png";
    Script("wait 2\nsnap " + file + "\nkey A\nkey T\nwait 25\nkey Space\nwait 2\n");
    Ask(1);
    EXPECT_EQ(CompareFileWithGolden(file, name), "") << name;
    DB_CloseDatabase();
  }
}
