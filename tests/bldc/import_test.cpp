/*
 * Tests the readers that turn source text into a Corpus: the line-based .blq reader, the delimited
 * table reader for CSV and TSV, and the reader for trivia-service JSON results. Each test passes a
 * file name and its contents as a string to one reader, along with a fresh Corpus and Diagnostics.
 * It then checks the questions collected, the source lines they record, and the errors or warnings
 * reported. Readers report problems into the Diagnostics they are given instead of stopping, and a
 * second call into the same Diagnostics adds to what is already there.
 */
#include <gtest/gtest.h>

#include "tools/bldc/read/readers.h"

namespace {

// Flattens a list of SourceText into plain strings, so that a whole answer list can be compared
// with a std::vector<std::string> in one EXPECT_EQ.
std::vector<std::string> Texts(const std::vector<SourceText>& list) {
  std::vector<std::string> out;
  for (const SourceText& t : list) out.emplace_back(t.text);
  return out;
}

}  // namespace

TEST(BlqReader, ReadsQuestionsWithContinuationsAndTheRightAnswerAnywhere) {
  Corpus corpus;
  Diagnostics diags;
  // The indented line continues the question and is joined to it with one space. The "+" right
  // answer comes after a "-" wrong answer, and "wrong:" is a second way to write a wrong answer.
  // The resource and humor lines go to lists on the corpus, not on the question.
  ReadBlq("q.blq",
          "# a comment\n"
          "subject: Rivers\n"
          "\n"
          "Q: Which river\n"
          "   flows through Cairo?\n"
          "H: Long.\n"
          "+ The Nile\n"
          "- The Amazon\n"
          "wrong: The Danube\n"
          "resource DBNM: Rivers\n"
          "humor: GOOD @curcorrect\n",
          corpus, diags);
  EXPECT_FALSE(diags.HasErrors());
  ASSERT_EQ(corpus.questions.size(), 1u);
  const SourceQuestion& q = corpus.questions[0];
  // The question's line is the line of its "Q:", so the comment line and the blank line above it
  // still count.
  EXPECT_EQ(q.line, 4);
  EXPECT_EQ(q.subject.text, "Rivers");
  EXPECT_EQ(q.question.text, "Which river flows through Cairo?");
  EXPECT_EQ(q.hint.text, "Long.");
  EXPECT_EQ(Texts(q.right), std::vector<std::string>{"The Nile"});
  EXPECT_EQ(Texts(q.wrong), (std::vector<std::string>{"The Amazon", "The Danube"}));
  // Each answer keeps its own source line; the "wrong:" answer is on the ninth line of the text.
  EXPECT_EQ(q.wrong[1].line, 9);
  ASSERT_EQ(corpus.resources.size(), 1u);
  EXPECT_EQ(corpus.resources[0].tag, "DBNM");
  ASSERT_EQ(corpus.humor.size(), 1u);
  EXPECT_EQ(corpus.humor[0].text.text, "GOOD @curcorrect");
}

TEST(BlqReader, ReportsLinesItCannotPlace) {
  Corpus corpus;
  Diagnostics diags;
  ReadBlq("q.blq", "+ orphan answer\nnonsense line\nQ: x\nH: a\nH: b\nfoo: bar\n", corpus, diags);
  ASSERT_EQ(diags.ErrorCount(), 4);
  EXPECT_EQ(diags.All()[0].line, 1);
  EXPECT_EQ(diags.All()[1].line, 2);
  EXPECT_EQ(diags.All()[2].line, 5);
  EXPECT_EQ(diags.All()[3].line, 6);
}

TEST(TableReader, CsvColumnsInAnyOrderWithRfc4180Quoting) {
  Corpus corpus;
  Diagnostics diags;
  // The header names columns in mixed case and any order. Doubled quotes inside a quoted cell
  // become one quote, quoted cells may hold newlines, and rows end in CRLF. The "notes" column is
  // not used.
  ReadTable("q.csv",
            "Answer,wrong2,Question,Subject,wrong1,hint,notes\r\n"
            "Paris,Lyon,\"Capital of France, the \"\"City of Light\"\"?\",Places,Nice,,x\r\n"
            "\"Two\nlines\",B,\"Multi-line\nquestion?\",Places,A,Think,\r\n"
            "Rome,,Capital of Italy?,Places,Milan,,\r\n",
            ',', corpus, diags);
  EXPECT_FALSE(diags.HasErrors());
  ASSERT_EQ(diags.All().size(), 1u);  // the unused "notes" column
  EXPECT_TRUE(diags.All()[0].warning);
  ASSERT_EQ(corpus.questions.size(), 3u);
  const SourceQuestion& first = corpus.questions[0];
  EXPECT_EQ(first.question.text, "Capital of France, the \"City of Light\"?");
  EXPECT_EQ(first.subject.text, "Places");
  EXPECT_EQ(Texts(first.right), std::vector<std::string>{"Paris"});
  // Wrong answers are ordered by column name, wrong1 before wrong2, even though wrong2 comes first
  // in the header.
  EXPECT_EQ(Texts(first.wrong), (std::vector<std::string>{"Nice", "Lyon"}));
  // An empty hint cell leaves the hint absent rather than present and empty.
  EXPECT_FALSE(first.hint.present());
  EXPECT_EQ(first.line, 2);
  EXPECT_EQ(corpus.questions[1].line, 3);
  EXPECT_EQ(corpus.questions[1].hint.text, "Think");
  EXPECT_EQ(corpus.questions[2].line, 6);  // after a row spanning three lines
  // The empty wrong2 cell adds no answer, which leaves only "Milan".
  EXPECT_EQ(Texts(corpus.questions[2].wrong), std::vector<std::string>{"Milan"});
}

TEST(TableReader, TsvAndHeaderErrors) {
  Corpus corpus;
  Diagnostics diags;
  ReadTable("q.tsv", "subject\tquestion\tanswer\twrong1\nArt\tWho painted it?\tMonet\tManet\n",
            '\t', corpus, diags);
  EXPECT_FALSE(diags.HasErrors());
  ASSERT_EQ(corpus.questions.size(), 1u);
  EXPECT_EQ(corpus.questions[0].question.text, "Who painted it?");

  Corpus broken;
  Diagnostics errors;
  // This header has no answer column. That is an error, and none of the rows below it are read as
  // questions.
  ReadTable("bad.csv", "subject,question\nArt,Who?\n", ',', broken, errors);
  EXPECT_TRUE(errors.HasErrors());
  EXPECT_TRUE(broken.questions.empty());
}

TEST(TriviaJson, ReadsServiceResultsWithEntitiesAndLines) {
  Corpus corpus;
  Diagnostics diags;
  // The &quot; and &#039; entities in question text are decoded. A "boolean" question keeps its
  // single wrong answer. A question's line is the line of its "question" member, not of the brace
  // that opens its object.
  ReadTriviaJson(
      "q.json",
      "{\"response_code\":0,\"results\":[\n"
      "{\"category\":\"Science: Computers\",\"type\":\"multiple\",\"difficulty\":\"easy\",\n"
      " \"question\":\"What does &quot;CPU&quot; stand for?\",\n"
      " \"correct_answer\":\"Central Processing Unit\",\n"
      " \"incorrect_answers\":[\"Computer Personal Unit\",\"Central Process Unity\"]},\n"
      "{\"category\":\"History\",\"type\":\"boolean\",\"difficulty\":\"hard\",\n"
      " \"question\":\"Rome&#039;s first emperor was Augustus.\",\n"
      " \"correct_answer\":\"True\",\"incorrect_answers\":[\"False\"]}\n"
      "]}\n",
      corpus, diags);
  EXPECT_FALSE(diags.HasErrors());
  ASSERT_EQ(corpus.questions.size(), 2u);
  EXPECT_EQ(corpus.questions[0].subject.text, "Science: Computers");
  EXPECT_EQ(corpus.questions[0].question.text, "What does \"CPU\" stand for?");
  EXPECT_EQ(corpus.questions[0].line, 3);
  EXPECT_EQ(corpus.questions[1].question.text, "Rome's first emperor was Augustus.");
  EXPECT_EQ(corpus.questions[1].line, 7);
  EXPECT_EQ(Texts(corpus.questions[1].wrong), std::vector<std::string>{"False"});

  Corpus none;
  Diagnostics errors;
  // A nonzero response_code is an error even though the JSON parses. The truncated text on the
  // next call adds a second error to the same Diagnostics.
  ReadTriviaJson("bad.json", "{\"response_code\":1,\"results\":[]}", none, errors);
  EXPECT_TRUE(errors.HasErrors());
  ReadTriviaJson("bad.json", "{\"results\": [", none, errors);
  EXPECT_EQ(errors.ErrorCount(), 2);
}

TEST(TriviaJson, NumbersBeyondRangeInMembersNobodyReadsAreReadPast) {
  // The "id" member, which the reader does not use, holds numbers beyond double range: 1e400, a
  // 401-digit negative and a huge exponent. Each one must be read past without an error, and the
  // question text "1e400?" must stay text.
  const std::string huge(401, '9');
  for (const std::string& id : {std::string("1e400"), "-" + huge, std::string("1E+99999")}) {
    const std::string json =
        "{\"results\": [{\"category\": \"Art\", \"question\": \"1e400?\", \"id\": " + id +
        ", \"correct_answer\": \"A\", \"incorrect_answers\": [\"B\"]}]}";
    Corpus corpus;
    Diagnostics diags;
    ReadTriviaJson("big.json", json, corpus, diags);
    EXPECT_FALSE(diags.HasErrors()) << id;
    ASSERT_EQ(corpus.questions.size(), 1u) << id;
    EXPECT_EQ(corpus.questions[0].question.text, "1e400?");
    EXPECT_EQ(Texts(corpus.questions[0].wrong), std::vector<std::string>{"B"});
  }
}

TEST(TriviaJson, DamagedFilesAreOrdinaryErrorsInOurWords) {
  const struct {
    std::string json;
    int line;
    const char* message;
  } cases[] = {
      {"{\"results\": [\n{\"id\": 1e400}, tru]}", 2,
       "not valid JSON at column 19: syntax error while parsing value"},
      {"{\"results\": [\ntru]}", 2, "not valid JSON at column 4: syntax error while parsing value"},
      {"", 1, "not valid JSON"},
  };
  for (const auto& c : cases) {
    Corpus corpus;
    Diagnostics diags;
    ReadTriviaJson("bad.json", c.json, corpus, diags);
    ASSERT_EQ(diags.ErrorCount(), 1) << c.json;
    const Diagnostic& d = diags.All()[0];
    EXPECT_EQ(d.line, c.line) << c.json;
    // rfind with position 0 only matches at the start, so this checks that the message begins with
    // the expected text.
    EXPECT_EQ(d.message.rfind(c.message, 0), 0u) << d.message;
    EXPECT_EQ(d.message.find("json.exception"), std::string::npos) << d.message;
    EXPECT_EQ(d.message.find("last read"), std::string::npos) << d.message;
  }
}
