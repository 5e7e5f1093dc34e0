// The bundled database must open in the game's reader and hold what the
// game needs from it: playable questions at every level, the texts of the
// information screen and about box, and humor rules that compile.
#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include "game/answer.h"
#include "game/humor.h"
#include "game/records.h"
#include "tests/bldc/bldc_test_util.h"
#include "tools/bldc/read/readers.h"

namespace {

std::string DataDir() {
  const char* data = std::getenv("BL_DATA");
  return data ? data : "data";
}

std::string SampleBase() { return DataDir() + "/BRAINLRK"; }

// The sample's sources in the order the database is built from them.
std::vector<std::string> SampleSources() {
  std::vector<std::string> files;
  const std::string dir = DataDir() + "/src";
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      std::string name = e->d_name;
      if (name.size() > 4 && name.compare(name.size() - 4, 4, ".blq") == 0)
        files.push_back(dir + "/" + name);
    }
    closedir(d);
  }
  std::sort(files.begin(), files.end());
  return files;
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
  for (int s = 0; s < SubjectCount; ++s)
    EXPECT_GE(Subjects[s].questionCount, 30) << Subjects[s].name;
  EXPECT_GE(BrowseWordCount, 200);
}

TEST(SampleDatabase, CarriesItsTextsAndHumor) {
  bldc_test::OpenDatabase open(SampleBase());
  for (const char* tag : {"DBNM", "TITL", "DBAT"})
    EXPECT_NE(bldc_test::Resource(tag), "<missing>") << tag;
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
    HumorError error;
    ASSERT_TRUE(HumorCompile(text.get(), expr, error) && HumorCheck(expr, error))
        << text.get() << ": " << error.message;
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

// Every warning of the lint on the sample is kept on purpose, with the
// reason written next to it in the source.
TEST(SampleDatabase, SourcePassesTheLint) {
  bl_test::TempDir dir;
  std::ifstream list(DataDir() + "/ADVELIM.TXT", std::ios::binary);
  dir.WriteFile("ADVELIM.TXT", bl_test::Bytes(std::istreambuf_iterator<char>(list), {}));
  CompileRequest request;
  request.output = dir.path() + "/BRAINLRK.BLD";
  request.inputs = SampleSources();
  ASSERT_EQ(request.inputs.size(), 11u);
  Diagnostics diags;
  CompileStats stats;
  ASSERT_TRUE(CompileFiles(request, diags, &stats));
  std::ostringstream printed;
  diags.Print(printed);
  EXPECT_EQ(printed.str(), "");
  EXPECT_EQ(stats.lint.Shown(), 0u);
  EXPECT_GT(stats.lint.Kept(), 0u);
}

// What players type at the Advanced level, question by question: the
// forms listed in sample_typed_forms.txt (full and short names, with and
// without the generic word, singular and plural, numbers in words) are
// right; no wrong answer is, and neither is a typed "the", "a" or nothing.
TEST(SampleDatabase, JudgesWhatPlayersTypeAndNothingElse) {
  std::ifstream table(SAMPLE_TYPED_FORMS);
  ASSERT_TRUE(table) << SAMPLE_TYPED_FORMS;
  std::map<int, std::pair<std::string, std::vector<std::string>>> typed;
  for (std::string line; std::getline(table, line);) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t bar = line.find(" | "), bar2 = line.find(" | ", bar + 3);
    ASSERT_NE(bar2, std::string::npos) << line;
    std::vector<std::string> forms;
    std::istringstream list(line.substr(bar2 + 3));
    for (std::string form; std::getline(list, form, ';');) {
      form.erase(0, form.find_first_not_of(' '));
      if (!form.empty()) forms.push_back(form);
    }
    typed[std::stoi(line.substr(0, bar))] = {line.substr(bar + 3, bar2 - bar - 3), forms};
  }

  bldc_test::OpenDatabase open(SampleBase());
  ReadEliminationFile((DataDir() + "/ADVELIM.TXT").c_str());
  ASSERT_EQ(typed.size(), static_cast<std::size_t>(QuestionCount)) << "a row for every question";
  for (int n = 0; n < QuestionCount; ++n) {
    QuestionPtr q(DB_ReadQuestion(n));
    q->correctAnswer = static_cast<std::uint16_t>(q->answerCount - 1);
    const std::string right = q->text[DB_FirstAnswerSlot + q->correctAnswer];
    SCOPED_TRACE(std::to_string(n) + ": " + q->text[0] + " / " + right);
    ASSERT_EQ(typed[n].first, right) << "the table's row is for another question";
    EXPECT_TRUE(CompareAnswerText(q.get(), right.c_str()));
    for (const std::string& form : typed[n].second)
      EXPECT_TRUE(CompareAnswerText(q.get(), form.c_str())) << form;
    for (int a = 0; a < q->correctAnswer; ++a)
      EXPECT_FALSE(CompareAnswerText(q.get(), q->text[DB_FirstAnswerSlot + a]))
          << q->text[DB_FirstAnswerSlot + a];
    for (const char* filler : {"the", "a", "The", " ", ""})
      EXPECT_FALSE(CompareAnswerText(q.get(), filler)) << '"' << filler << '"';
  }
  ClearElimination();
}

// The sample's humor comments say what their rules test: after each answer
// (the statistics counted as the game counts them) the sample's rules pick
// a comment, and one that names a number or a record appears exactly when
// that is so.
TEST(SampleDatabase, HumorCommentsSayWhatTheirRulesTest) {
  bldc_test::OpenDatabase open(SampleBase());
  FreeHumor();
  LoadHumor();
  GameState = GameStateRecord{};
  Player player{};
  auto answer = [&](bool right, bool hint = false) {
    PlayerStats& s = player.stats;
    s.prevCorrect = s.seqCorrect;
    s.curCorrect = right;
    s.curMissed = !right;
    s.curHint = hint;
    s.seqCorrect = static_cast<std::int16_t>(right ? s.seqCorrect + 1 : 0);
    s.seqMissed = static_cast<std::int16_t>(right ? 0 : s.seqMissed + 1);
    const char* comment = CheckHumor(&player);
    return std::string(comment ? comment : "");
  };
  const std::string twoMisses = bldc_test::Resource("MIS2");
  const std::string threeHints = bldc_test::Resource("HNTW");
  const std::string newBest = bldc_test::Resource("RECD");

  EXPECT_NE(answer(false), twoMisses);
  EXPECT_EQ(answer(false), twoMisses);
  EXPECT_NE(answer(false), twoMisses) << "three misses are not two";

  for (int i = 0; i < 4; ++i) EXPECT_NE(answer(true), newBest);
  EXPECT_EQ(answer(true), newBest) << "the first run of five";
  EXPECT_NE(answer(true), newBest) << "the record is not new again on every answer of the run";
  EXPECT_NE(answer(false, true), threeHints);
  for (int i = 0; i < 5; ++i) answer(true);
  EXPECT_NE(answer(true), newBest) << "six again only equals the best";
  EXPECT_EQ(answer(true), newBest) << "seven beats it";
  EXPECT_NE(answer(true), newBest);

  EXPECT_NE(answer(false, true), threeHints) << "the second hint read in vain";
  EXPECT_EQ(answer(false, true), threeHints) << "the third";
  EXPECT_NE(answer(false, true), threeHints) << "the fourth is not the third";
  FreeHumor();
}
