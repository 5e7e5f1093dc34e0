// The bundled database must open in the game's reader and hold what the
// game needs from it: playable questions at every level, the texts of the
// information screen and about box, and humor rules that compile.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "game/humor.h"
#include "tests/bldc/bldc_test_util.h"

namespace {

std::string SampleBase() {
  const char* data = std::getenv("BL_DATA");
  return std::string(data ? data : "data") + "/BRAINLRK";
}

}  // namespace

TEST(SampleDatabase, OpensAndEveryQuestionIsPlayable) {
  bldc_test::OpenDatabase open(SampleBase());
  EXPECT_GE(SubjectCount, 8);
  EXPECT_GE(QuestionCount, 400);
  int hints = 0, references = 0;
  std::set<std::string> questions;
  for (int n = 0; n < QuestionCount; ++n) {
    QuestionPtr q(DB_ReadQuestion(n));
    SCOPED_TRACE(q->text[0]);
    EXPECT_GE(q->answerCount, 4);  // the right one and at least three wrong ones
    EXPECT_LE(q->answerCount, 8);
    EXPECT_TRUE(questions.insert(q->text[0]).second);
    hints += q->text[DB_SlotHint] != nullptr;
    references += q->text[DB_SlotReference] != nullptr;
  }
  EXPECT_GT(hints, QuestionCount / 2);
  EXPECT_GT(references, QuestionCount / 5);
  for (int s = 0; s < SubjectCount; ++s) EXPECT_GE(Subjects[s].questionCount, 30) << Subjects[s].name;
  EXPECT_GE(BrowseWordCount, 200);
}

TEST(SampleDatabase, CarriesItsTextsAndHumor) {
  bldc_test::OpenDatabase open(SampleBase());
  for (const char* tag : {"DBNM", "TITL", "DBAT"}) EXPECT_NE(bldc_test::Resource(tag), "<missing>") << tag;
  for (int i = 1; i <= 11; ++i) {
    char tag[16];
    std::snprintf(tag, sizeof tag, "SW%02d", i);
    EXPECT_NE(bldc_test::Resource(tag), "<missing>") << tag;
  }
  int rules = 0, voids = 0, lists = 0;
  for (;; ++rules) {
    char tag[16];
    std::snprintf(tag, sizeof tag, "HQ%02d", rules);
    ResourcePtr text(DB_ReadResource(tag));
    if (!text) break;
    HumorExpr expr{};
    std::string error;
    ASSERT_TRUE(HumorCompile(text.get(), expr, error) && HumorCheck(expr, error)) << text.get() << ": " << error;
    if (std::string(expr.indicator) == "VOID") {
      ++voids;
      continue;
    }
    std::string comment = bldc_test::Resource(expr.indicator);
    ASSERT_NE(comment, "<missing>") << expr.indicator;
    if (comment[0] == '*') ++lists;
  }
  EXPECT_GE(rules, 15);
  EXPECT_GE(voids, 1);
  EXPECT_GE(lists, 1);
}
