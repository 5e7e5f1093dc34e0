/*
 * Compiles sources in three formats (blq, CSV and JSON) into one database under OUT, opens it
 * again and reads everything back. It compares each question's text, subject, hint, reference and
 * answers with a table of what they should read as, and checks that resources and humor rules are
 * stored too. A second test checks that the browse words leave out filler, are sorted without
 * regard to case, and list only questions whose text or right answer contains the word. The
 * database stays open while each test's OpenDatabase object is in scope.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "tests/bldc/bldc_test_util.h"

namespace {

// An empty hint or reference means that slot must be nullptr. The answers list the wrong ones in
// source order, then the right one.
struct Expected {
  std::string subject, question, hint, reference;
  std::vector<std::string> answers;  // right one last
};

// Lower-cases byte by byte, so browse words and question text can be compared without regard to
// case.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Three resources, two humor rules, one subject whose name has non-ASCII bytes, and two questions,
// only the first of which has a hint and a reference.
const char kBlq[] =
    "resource DBNM: Round Trip\n"
    "resource NICE: Nicely done!\n"
    "resource MEH1: Could be better.\n"
    "resource LIST: *NICE MEH1\n"
    "humor: LIST 2 @seqcorrect >\n"
    "humor: VOID @pvara 1 + @pvara : 1\n"
    "subject: Caf\xC3\xA9 Culture\n"
    "Q: Which drink is an espresso with steamed milk foam?\n"
    "H: Italian, and named after a friar\xE2\x80\x99s robe.\n"
    "R: Coffee guides\n"
    "- Americano\n"
    "+ Cappuccino\n"
    "- Ristretto\n"
    "Q: In what year did the first Paris caf\xC3\xA9 open?\n"
    "+ 1686\n"
    "- 1750\n"
    "- 1610\n";

// The columns are in a different order from the other CSV files. The doubled quotes inside the
// quoted cell must come back as single quotes.
const char kCsv[] =
    "question,answer,wrong1,wrong2,wrong3,subject,reference\n"
    "\"Which planet is known as the \"\"Red Planet\"\"?\",Mars,Venus,Jupiter,Mercury,Space,NASA\n";

// Questions wrapped in a "results" array of an outer object, with a two-answer boolean question.
const char kJson[] =
    "{\"response_code\":0,\"results\":[{\"category\":\"Space\",\"type\":\"boolean\","
    "\"difficulty\":\"easy\",\"question\":\"The Moon has its own light.\","
    "\"correct_answer\":\"False\",\"incorrect_answers\":[\"True\"]}]}";

}  // namespace

TEST(RoundTrip, EveryQuestionReadsBackAsWritten) {
  bl_test::TempDir dir;
  Diagnostics diags;
  CompileStats stats;
  ASSERT_TRUE(
      bldc_test::Compile(dir, {{"a.blq", kBlq}, {"b.csv", kCsv}, {"c.json", kJson}}, diags, &stats))
      << [&] {
           std::ostringstream s;
           diags.Print(s);
           return s.str();
         }();

  // Non-ASCII text in the sources must read back as the plain ASCII shown here. Subjects come out
  // in order of first appearance, with the blq questions first.
  const std::vector<Expected> expected = {
      {"Cafe Culture",
       "Which drink is an espresso with steamed milk foam?",
       "Italian, and named after a friar's robe.",
       "Coffee guides",
       {"Americano", "Ristretto", "Cappuccino"}},
      {"Cafe Culture",
       "In what year did the first Paris cafe open?",
       "",
       "",
       {"1750", "1610", "1686"}},
      {"Space",
       "Which planet is known as the \"Red Planet\"?",
       "",
       "NASA",
       {"Venus", "Jupiter", "Mercury", "Mars"}},
      {"Space", "The Moon has its own light.", "", "", {"True", "False"}},
  };

  bldc_test::OpenDatabase open(dir.path() + "/OUT");
  ASSERT_EQ(QuestionCount, expected.size());
  ASSERT_EQ(SubjectCount, 2);
  EXPECT_STREQ(Subjects[0].name, "Cafe Culture");
  EXPECT_STREQ(Subjects[1].name, "Space");
  for (std::size_t n = 0; n < expected.size(); ++n) {
    SCOPED_TRACE("question " + std::to_string(n));
    const Expected& e = expected[n];
    QuestionPtr q(DB_ReadQuestion(static_cast<int>(n)));
    EXPECT_STREQ(q->text[DB_SlotQuestion], e.question.c_str());
    EXPECT_STREQ(Subjects[q->subject].name, e.subject.c_str());
    // A question with no hint or reference stores a null slot, not an empty string.
    if (e.hint.empty())
      EXPECT_EQ(q->text[DB_SlotHint], nullptr);
    else
      EXPECT_STREQ(q->text[DB_SlotHint], e.hint.c_str());
    if (e.reference.empty())
      EXPECT_EQ(q->text[DB_SlotReference], nullptr);
    else
      EXPECT_STREQ(q->text[DB_SlotReference], e.reference.c_str());
    // The answer counts differ (three, three, four and two), so the loop bound comes from each
    // expected entry.
    ASSERT_EQ(q->answerCount, e.answers.size());
    for (std::size_t a = 0; a < e.answers.size(); ++a)
      EXPECT_STREQ(q->text[DB_FirstAnswerSlot + a], e.answers[a].c_str());
  }

  // Humor rules are stored as resources HQ00, HQ01 and so on, in source order. With only two
  // rules, HQ02 is reported as "<missing>".
  EXPECT_EQ(bldc_test::Resource("DBNM"), "Round Trip");
  EXPECT_EQ(bldc_test::Resource("LIST"), "*NICE MEH1");
  EXPECT_EQ(bldc_test::Resource("HQ00"), "LIST 2 @seqcorrect >");
  EXPECT_EQ(bldc_test::Resource("HQ01"), "VOID @pvara 1 + @pvara : 1");
  EXPECT_EQ(bldc_test::Resource("HQ02"), "<missing>");
  // Without SW01..SW11 the game starts with the about box, not the information screen.
  EXPECT_EQ(bldc_test::Resource("ISSS"), "1");
  EXPECT_EQ(stats.questions, 4u);
}

TEST(RoundTrip, BrowseWordsAreMeaningfulSortedAndPointAtTheirQuestions) {
  bl_test::TempDir dir;
  Diagnostics diags;
  // d.csv adds a second question whose right answer is Mars, so the "Mars" browse word must list
  // two questions.
  ASSERT_TRUE(bldc_test::Compile(dir,
                                 {{"b.csv", kCsv},
                                  {"c.json", kJson},
                                  {"d.csv",
                                   "subject,question,answer,wrong1\n"
                                   "Space,What is the 4th planet from the Sun?,Mars,Earth\n"}},
                                 diags));
  bldc_test::OpenDatabase open(dir.path() + "/OUT");
  std::vector<std::string> words;
  // A browse word must never be "the" or "which". Every question it lists must contain the word,
  // ignoring case, in slot 0 or in its last answer slot, which holds the right answer.
  for (int b = 0; b < BrowseWordCount; ++b) {
    std::string word = BrowseWords[b].word;
    words.push_back(word);
    EXPECT_NE(Lower(word), "the");
    EXPECT_NE(Lower(word), "which");
    for (int k = 0; k < BrowseWords[b].questionCount; ++k) {
      QuestionPtr q(DB_ReadQuestion(BrowseWords[b].questions[k]));
      std::string haystack =
          Lower(std::string(q->text[0]) + " " + q->text[DB_FirstAnswerSlot + q->answerCount - 1]);
      EXPECT_NE(haystack.find(Lower(word)), std::string::npos) << word;
    }
  }
  std::vector<std::string> sorted = words;
  // Sorting copies that are upper-cased makes the expected order case-insensitive, so "4th" sorts
  // before any letter.
  std::sort(sorted.begin(), sorted.end(), [](const std::string& a, const std::string& b) {
    std::string ua = a, ub = b;
    for (char& c : ua) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (char& c : ub) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return ua < ub;
  });
  EXPECT_EQ(words, sorted);
  auto mars = std::find(words.begin(), words.end(), "Mars");
  ASSERT_NE(mars, words.end());
  EXPECT_EQ(BrowseWords[mars - words.begin()].questionCount, 2);
  EXPECT_NE(std::find(words.begin(), words.end(), "4th"), words.end());
  // BrowseLetterStart is indexed here by digit value: -1 means no word starts with that digit, and
  // index 4 leads to "4th".
  EXPECT_EQ(BrowseLetterStart[0], -1);  // no word starts with 0
  EXPECT_STREQ(BrowseWords[BrowseLetterStart[4]].word, "4th");
}
