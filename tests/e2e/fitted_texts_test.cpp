// Round trip of the longest texts bldc accepts: they read back through the
// game's reader unchanged and show in the question window at every level
// without running into a button, a label or the window's frame.
// BL_SNAPSHOT_DIR=folder writes each screen there as a PNG to look at.
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "db/db.h"
#include "game/records.h"
#include "gfx/draw.h"
#include "lib/text_layout.h"
#include "platform/headless/headless.h"
#include "screens/game/question_internal.h"
#include "screens/game/question_window.h"
#include "tests/e2e/game_screen_fixture.h"
#include "tools/bldc/check/fit_checks.h"
#include "tools/bldc/compiler.h"
#include "ui/control.h"
#include "ui/font.h"
#include "ui/paragraph.h"
#include "ui/window.h"

namespace {

// Holds the texts of one question as the .blq source states them. Blq leaves out an empty hint or
// reference.
struct Source {
  std::string question, hint, reference;
  std::vector<std::string> answers;  // the wrong ones, then the right one
};

// The longest text made of PIECE repeated that FITS accepts, growing by
// STEP characters; texts ending in a space are skipped (bldc trims them).
std::string Longest(const std::string& piece, std::size_t step,
                    const std::function<bool(const std::string&)>& fits) {
  std::string best, text;
  // Tries lengths of step, 2×step and so on below 4000 and stops at the first length that does not
  // fit. The result is the longest text before that failure, or empty if the first length already
  // fails. With step 5, for example, lengths 5, 10, 15 and so on are tried.
  for (std::size_t length = step; length < 4000; length += step) {
    text.clear();
    while (text.size() < length) text += piece;
    text.resize(length);
    // A text that ends in a space is neither kept nor allowed to stop the search.
    if (text.back() == ' ') continue;
    if (!fits(text)) break;
    best = text;
  }
  return best;
}

std::vector<Source> WorstCases(const LB_FontMetrics& font) {
  std::vector<Source> cases;
  // QuestionFits and MessageFits report a problem string, and an empty one means the text fits.
  // AnswersFit gives one string per answer, and all of them must be empty.
  const auto questionFits = [&](const std::string& q) { return QuestionFits(font, q).empty(); };
  const auto answersFit = [&](const std::vector<std::string>& answers) {
    for (const std::string& problem : AnswersFit(font, answers))
      if (!problem.empty()) return false;
    return true;
  };

  // The widest question, with eight answers as long as the columns allow.
  Source eight;
  eight.question = Longest("WHICH MOUNTAIN RANGE RUNS WEST ", 1, questionFits);
  const std::string body = " rather wide Mountain answer text with a few more words in it";
  std::size_t best = 0;
  // Each of the eight answers is its letter plus the first length characters of body, with
  // trailing spaces trimmed; length 4, for example, gives "A rat". The first length at which any
  // answer fails ends the search.
  for (std::size_t length = 4; length <= body.size(); ++length) {
    std::vector<std::string> answers;
    for (char letter = 'A'; letter < 'I'; ++letter) {
      answers.push_back(letter + body.substr(0, length));
      while (answers.back().back() == ' ') answers.back().pop_back();
    }
    if (!answersFit(answers)) break;
    best = length;
    eight.answers = answers;
  }
  // The limit must fall somewhere inside body, neither near its start nor past its end.
  EXPECT_GT(best, 10u);
  EXPECT_LT(best, body.size()) << "the answers should reach the limit";
  cases.push_back(eight);

  // The longest answer the Beginner line takes, and the longest hint and
  // reference, wrapped in their message windows.
  Source two;
  two.question = "Which is the capital of Australia?";
  // The wrong answer is grown while it still fits beside "Canberra". The hint grows five
  // characters at a time.
  two.answers = {Longest("the capital city of a rather large country ", 1,
                         [&](const std::string& a) {
                           return answersFit({a, "Canberra"});
                         }),
                 "Canberra"};
  two.hint = Longest("Think of the compromise between two rival cities. ", 5,
                     [&](const std::string& h) { return MessageFits(font, h, "h").empty(); });
  // The reference is a fixed address prefix followed by as many "x" characters as the reference
  // message window takes.
  two.reference = "https://example.org/" + Longest("x", 1, [&](const std::string& r) {
                    return MessageFits(font, "https://example.org/" + r, "r").empty();
                  });
  cases.push_back(two);
  return cases;
}

// Writes a subject header and then each question, with its optional H: and R: lines. Every answer
// but the last is written as "-", and the last as "+".
std::string Blq(const std::vector<Source>& cases) {
  std::string text = "subject: Fitted\n";
  for (const Source& s : cases) {
    text += "Q: " + s.question + "\n";
    if (!s.hint.empty()) text += "H: " + s.hint + "\n";
    if (!s.reference.empty()) text += "R: " + s.reference + "\n";
    for (std::size_t i = 0; i + 1 < s.answers.size(); ++i) text += "- " + s.answers[i] + "\n";
    text += "+ " + s.answers.back() + "\n";
  }
  return text;
}

struct Box {
  int x1, y1, x2, y2;
  // The comparisons are strict, so boxes that only share an edge do not meet; when one x2 is 10
  // and the other x1 is 10, the test 10 < 10 fails.
  bool Meets(const Box& o) const { return x1 < o.x2 && o.x1 < x2 && y1 < o.y2 && o.y1 < y2; }
};

// Every control lies inside the interior, no two buttons or labels meet,
// and every line of every paragraph stays clear of them.
void ExpectClear(const Window* window, const std::string& what) {
  // Controls are checked against the window's own extent, counted from 0 at its top left corner.
  const Box interior{0, 0, window->x2 - window->x1, window->y2 - window->y1};
  std::vector<Box> solid;
  for (const Control* c = window->controls; c; c = c->next) {
    const Box box{c->x1, c->y1, c->x2, c->y2};
    EXPECT_TRUE(box.x1 >= 0 && box.y1 >= 0 && box.x2 <= interior.x2 && box.y2 <= interior.y2)
        << what << ": control " << int(c->id) << " leaves the window";
    // Paragraphs are not treated as solid boxes. Their lines are checked one by one below against
    // the buttons and labels.
    if (c->type == CT_PARA) continue;
    for (const Box& other : solid)
      EXPECT_FALSE(box.Meets(other)) << what << ": control " << int(c->id) << " meets another";
    solid.push_back(box);
  }
  // Font 0 is set first so that the height and widths below are measured with it.
  DR_SetFont(0);
  const int h = CT_FontHeight();
  for (const Control* c = window->controls; c; c = c->next) {
    if (c->type != CT_PARA) continue;
    for (int i = 0; i < CT_ParaLineCount(c); ++i) {
      const Box ink{c->x1, c->y1 + i * h - 1, c->x1 + CT_TextWidth(CT_ParaLine(c, i)),
                    c->y1 + (i + 1) * h - 1};
      EXPECT_TRUE(ink.x1 >= 0 && ink.y1 >= 0 && ink.x2 <= interior.x2 && ink.y2 <= interior.y2)
          << what << ": line " << i << " \"" << CT_ParaLine(c, i) << "\" leaves the window";
      for (const Box& other : solid)
        EXPECT_FALSE(ink.Meets(other))
            << what << ": line \"" << CT_ParaLine(c, i) << "\" runs into a control at " << other.x1
            << "," << other.y1;
    }
  }
}

class FittedTextsTest : public GameScreenTest {};

TEST_F(FittedTextsTest, LongestAcceptedTextsReadBackAndShowClearOfEverything) {
  LB_FontMetrics font;
  std::string where, error;
  // The game's font is found first, because every worst case is measured against it.
  ASSERT_TRUE(FindGameFont("", "", font, where, error)) << error;
  const std::vector<Source> cases = WorstCases(font);

  bl_test::TempDir dir;
  CompileRequest request;
  request.output = dir.path() + "/FIT.BLD";
  const std::string blq = Blq(cases);
  request.inputs = {dir.WriteFile("fit.blq", bl_test::Bytes(blq.begin(), blq.end()))};
  Diagnostics diags;
  ASSERT_TRUE(CompileFiles(request, diags)) << (diags.All().empty() ? "" : diags.All()[0].message);
  std::ifstream in(request.output, std::ios::binary);
  const bl_test::Bytes image{std::istreambuf_iterator<char>(in), {}};
  OpenDatabase(image, LEVEL_BEGINNER);

  const char* snapshots = std::getenv("BL_SNAPSHOT_DIR");
  OpenQuestionWindow();
  for (int n = 0; n < static_cast<int>(cases.size()); ++n) {
    const Source& source = cases[n];
    QuestionPtr q(DB_ReadQuestion(n));
    EXPECT_EQ(q->text[0], source.question);
    // A missing hint or reference reads as null, which is compared as an empty string.
    EXPECT_EQ(q->text[1] ? q->text[1] : "", source.hint);
    EXPECT_EQ(q->text[2] ? q->text[2] : "", source.reference);
    ASSERT_EQ(q->answerCount, source.answers.size());
    for (std::size_t i = 0; i < source.answers.size(); ++i)
      EXPECT_EQ(q->text[8 + i], source.answers[i]);

    GameOptions options = BuiltInOptions;
    for (int level : {LEVEL_BEGINNER, LEVEL_INTERMEDIATE, LEVEL_ADVANCED}) {
      options.level = static_cast<std::uint8_t>(level);
      // At Beginner any answer may be the one shown, so each one is laid out in turn. The other
      // levels are laid out once.
      const int shownCount = level == LEVEL_BEGINNER ? q->answerCount : 1;
      for (int shown = 0; shown < shownCount; ++shown) {
        // Setting shownAnswer directly picks which answer BuildQuestionControls lays out at
        // Beginner.
        q->shownAnswer = static_cast<std::uint16_t>(shown);
        BuildQuestionControls(QuestionWindow, "Tester\n\nFitted", false, false, q.get(), &options);
        const std::string what = "question " + std::to_string(n) + " level " +
                                 std::to_string(level) + " shown " + std::to_string(shown);
        ExpectClear(QuestionWindow, what);
        // Pictures are written only when BL_SNAPSHOT_DIR is set. Without it, only the layout
        // checks run.
        if (snapshots) {
          WN_ShowWindow(QuestionWindow, 1);
          DR_UpdateScreen();
          HL_Snapshot(std::string(snapshots) + "/fit-q" + std::to_string(n) + "-level" +
                      std::to_string(level) + "-shown" + std::to_string(shown) + ".png");
        }
      }
    }
  }
  // The longest hint and reference, wrapped in their message windows.
  QuestionPtr q(DB_ReadQuestion(1));
  for (int slot : {1, 2}) {
    const std::string snap = snapshots ? std::string("snap ") + snapshots + "/fit-message" +
                                             std::to_string(slot) + ".png\n"
                                       : std::string();
    // The script is queued before ShowLongMessage, so the message window receives the queued Space
    // that closes it.
    Script("wait 3\n" + snap + "key Space\nwait 2\n");
    ShowLongMessage(q->text[slot]);
  }
  // Closes the window opened before the loop over the cases.
  CloseQuestionWindow();
}

}  // namespace
