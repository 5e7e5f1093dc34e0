// Rows that look alike and are not: answers told apart by a sign, a decimal
// point or a + or -, a wrong answer given twice, questions of the same text
// and different answers. None of them loses a good question.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/bldc/bldc_test_util.h"

namespace {

struct RowCase {
  const char* name;
  std::vector<std::string> rows;  // subject, question, answer, wrong1 .. wrong3
  int kept;                       // questions kept under --skip-invalid
  int answers;                    // answers of the first question kept
  const char* said;               // a part of what bldc says of the rows ("" for nothing)
};

const RowCase kRowCases[] = {
    {"decimal point", {"Sci,Which number?,12.3,1.23,123,0.123"}, 1, 4, ""},
    {"minus sign", {"Sci,How cold?,-4,4,-40,40"}, 1, 4, ""},
    {"blood groups", {"Sci,Which blood group?,AB-,AB+,O+,O-"}, 1, 4, ""},
    {"sharp and plain", {"Music,Which key?,C#,C,D,G"}, 1, 4, ""},
    {"grades", {"School,Which grade?,A-,A,B+,B"}, 1, 4, ""},
    {"a wrong answer twice",
     {"Art,Who painted it?,Monet,Manet,Degas,Manet"},
     1,
     3,
     "warning: the wrong answer \"Manet\" is given twice; the repeat is left out"},
    {"a wrong answer twice, written otherwise",
     {"Geo,Which city?,Paris,Lyon,lyon.,Nice"},
     1,
     3,
     "warning: the wrong answers \"Lyon\" and \"lyon.\" read the same; the repeat is left out"},
    {"thousands written two ways", {"Sci,How many?,10,\"1,000\",1000,100"}, 1, 3, "read the same"},
    {"the right answer given as a wrong one",
     {"Art,Which colour?,Red,red,Blue,Green"},
     0,
     0,
     "skipped: the right answer \"Red\" is also given as the wrong answer \"red\""},
    {"one text, two answers",
     {"Music,Name the composer.,Bach,Handel,Haydn,Liszt",
      "Music,Name the composer.,Verdi,Puccini,Rossini,Bellini"},
     2,
     4,
     ""},
    {"one text, one answer",
     {"Music,Name the composer.,Bach,Handel,Haydn,Liszt",
      "Music,Name the composer!,bach,Elgar,Holst,Byrd"},
     1,
     4,
     "skipped: duplicate question: the same question and right answer as at"},
};

void PrintTo(const RowCase& c, std::ostream* out) { *out << c.name; }

class GoodRows : public ::testing::TestWithParam<RowCase> {};

TEST_P(GoodRows, AreKeptAndWhatIsLeftOutIsSaid) {
  const RowCase& c = GetParam();
  std::string csv = "subject,question,answer,wrong1,wrong2,wrong3\n";
  for (const std::string& row : c.rows) csv += row + "\n";
  bl_test::TempDir dir;
  CompileRequest request;
  request.output = dir.path() + "/OUT.BLD";
  request.inputs = {dir.WriteFile("q.csv", bldc_test::AsBytes(csv))};
  request.skipInvalid = true;
  request.lint = LintRuleSet::None();
  Diagnostics diags;
  CompileStats stats;
  const bool ok = CompileFiles(request, diags, &stats);
  std::ostringstream said;
  diags.Print(said);
  for (const Diagnostic& d : diags.SkippedInOrder()) said << "skipped: " << d.message << "\n";
  EXPECT_NE(said.str().find(c.said), std::string::npos) << said.str();
  if (*c.said == '\0') {
    EXPECT_EQ(said.str(), "");
  }
  if (c.kept == 0) {
    EXPECT_FALSE(ok);  // no question left
    return;
  }
  ASSERT_TRUE(ok) << said.str();
  EXPECT_EQ(stats.questions, static_cast<std::size_t>(c.kept));
  bldc_test::OpenDatabase open(dir.path() + "/OUT");
  QuestionPtr q(DB_ReadQuestion(0));
  EXPECT_EQ(q->answerCount, c.answers);
}

INSTANTIATE_TEST_SUITE_P(Table, GoodRows, ::testing::ValuesIn(kRowCases),
                         [](const ::testing::TestParamInfo<RowCase>& info) {
                           std::string name;
                           for (const char* p = info.param.name; *p; ++p)
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return name;
                         });

}  // namespace
