#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "db/db.h"
#include "game/answer.h"
#include "game/elimination.h"
#include "game/records.h"
#include "lib/random.h"
#include "tests/game/game_fixture.h"
#include "tests/support/bld_fixture.h"

namespace {

std::string Code(const char* word, int position = 0, int* after = nullptr) {
  char code[SoundCodeMax + 1];
  const int end = SoundCode(word, position, code);
  if (after) *after = end;
  return code;
}

std::string Normalised(const char* text) {
  char work[AnswerTextSize];
  NormaliseCopy(text, work);
  return work;
}

// An elimination list made from the given file lines.
void UseElimination(const std::string& lines) {
  bl_test::TempDir dir;
  const std::string path = dir.WriteFile("ADVELIM.TXT", {lines.begin(), lines.end()});
  ReadEliminationFile(path.c_str());
}

const char* const Fillers = "A\nAN\nTHE\nOF\n";

// A question record over the given answers, the right one last.
struct Question {
  explicit Question(std::vector<std::string> answers) : texts(std::move(answers)) {
    record = QuestionRecord{};
    for (std::size_t i = 0; i < texts.size(); ++i) record.text[8 + i] = texts[i].data();
    record.answerCount = static_cast<std::uint16_t>(texts.size());
    record.correctAnswer = record.answerCount - 1;
  }
  std::vector<std::string> texts;
  QuestionRecord record;
};

TEST(SoundCodeTest, CodesOfTheExamples) {
  const std::pair<const char*, const char*> cases[] = {
      {"ROBERT", "R163"},     {"ASHCRAFT", "A2613"}, {"TYMCZAK", "T52"}, {"PFISTER", "P236"},
      {"MISSISSIPPI", "M21"}, {"MISISIPI", "M21"},   {"THE", "T"},       {"A", "A"},
      {"JEFFERSON", "J1625"}, {"JEFERSON", "J1625"}, {"robert", "R163"},
  };
  for (const auto& [word, code] : cases) EXPECT_EQ(Code(word), code) << word;
}

TEST(SoundCodeTest, PositionRules) {
  int after = -1;
  EXPECT_EQ(Code("  LIBERTY BELL", 0, &after), "L163");
  EXPECT_EQ(after, 9);  // just after the word
  EXPECT_EQ(Code("  21ST", 0, &after), "");
  EXPECT_EQ(after, 0);  // unchanged when no letter starts there
  EXPECT_EQ(Code("X  Y", 1, &after), "Y");
  EXPECT_EQ(after, 4);
}

class NormaliseTest : public ::testing::Test {
 protected:
  void SetUp() override { UseElimination(Fillers); }
  void TearDown() override { ClearElimination(); }
};

TEST_F(NormaliseTest, ExamplesNormaliseAsDocumented) {
  const std::pair<const char*, const char*> cases[] = {
      {"The Statue of Liberty", "S3L163"},
      {"statue liberty", "S3L163"},
      {"the statue OF liberty!", "S3L163"},
      {"Mississippi", "M21"},
      {"one hundred", "100"},
      {"100", "100"},
      {"twenty-one", "21"},
      {"21st", "21ST"},  // a digit token keeps its letters
      {"phone", "P1"},   // PH, then ONE inside the word
      {"tennis", "10N2"},
      {"eighteen", "18"},  // row 8 before row 25
      {"eleven", "11"},
      {"1", "1"},  // a lone 1 stays what it is
      {"", ""},
      {" \t ", ""},
  };
  for (const auto& [text, form] : cases) EXPECT_EQ(Normalised(text), form) << text;
}

TEST_F(NormaliseTest, AcceptsAndRejectsLikeAPlayerExpects) {
  struct Case {
    const char* right;
    const char* typed;
    bool accepted;
  } cases[] = {
      {"Statue of Liberty", "the statue OF liberty!", true},
      {"Jefferson", "Jeferson", true},
      {"Mississippi", "Misisipi", true},
      {"Abraham Lincoln", "Lincoln", false},
      {"One Hundred", "100", true},
      {"Twenty-one", "201", false},
      {"Washington, George", "George Washington", false},
      {"Eleven", "11", true},
      {"Paris", "", false},
  };
  for (const Case& c : cases) {
    Question q({"wrong", c.right});
    EXPECT_EQ(CompareAnswerText(&q.record, c.typed), c.accepted) << c.right << " / " << c.typed;
  }
}

// A sign, a decimal point or a + or - ending a word makes another answer;
// every other punctuation mark still counts for nothing.
TEST_F(NormaliseTest, SignsAndDecimalPointsMakeAnotherAnswer) {
  struct Case {
    const char* right;
    const char* typed;
    bool accepted;
  } cases[] = {
      {"-273", "273", false},
      {"-273", "-273", true},
      {"-273", " -273.", true},
      {"273", "-273", false},
      {"(-4)", "-4", true},
      {"+4", "4", true},
      {"7.5", "75", false},
      {"7.5", "7.5", true},
      {"12.3", "1.23", false},
      {"1,000", "1000", true},
      {"3.", "3", true},
      {"AB+", "AB-", false},
      {"AB+", "ab+", true},
      {"AB+", "AB", false},
      {"O-", "O+", false},
      {"C++", "C", false},
      {"C++", "c++", true},
      {"Rh-", "Rh", false},
      {"1914-1918", "1914 1918", true},
      {"A-ha", "aha", true},
      {"U.S.A.", "USA", true},
      {"Tom & Jerry", "Tom Jerry", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AnswerMatches(c.right, c.typed), c.accepted) << c.right << " / " << c.typed;
    Question q({"wrong", c.right});
    EXPECT_EQ(CompareAnswerText(&q.record, c.typed), c.accepted) << c.right << " / " << c.typed;
  }
}

// The forms players type, and the near misses the judge must refuse.
TEST_F(NormaliseTest, ReadsNumbersNamesAndFillerAsAPlayerMeansThem) {
  struct Case {
    const char* right;
    const char* typed;
    bool accepted;
  } cases[] = {
      // A right answer made of filler words alone is read letter by letter.
      {"Au", "the", false},
      {"Au", "a", false},
      {"Au", " ", false},
      {"Au", "AU", true},
      {"The ohm", "the", false},
      {"The ohm", "ohm", true},
      {"The ohm", "The Ohm.", true},
      {"Tea", "the", false},
      {"Tea", "tea", true},
      {"The onion", "onion", true},
      {"The onion", "a", false},
      {"The", "the", true},
      {"Paris", "", false},
      {"", "", false},
      // A filler word's code takes whole words only: Twain keeps its N.
      {"Twain", "5", false},
      {"Twain", "twain", true},
      {"Antarctica", "Arctic", false},
      // Number words say their number.
      {"27", "twenty-seven", true},
      {"27", "twenty seven", true},
      {"27", "207", false},
      {"180", "one hundred and eighty", true},
      {"100", "a hundred", true},
      {"1000", "a thousand", true},
      {"Twenty-one", "21", true},
      {"Twenty-one", "201", false},
      {"1500", "fifteen hundred", true},
      {"2005", "two thousand and five", true},
      {"3,000,000", "three million", true},
      {"1984", "nineteen eighty-four", true},
      {"Hundred Years' War", "100 years war", true},
      // A Roman numeral or "the Eighth" after a word is its number.
      {"Henry VIII", "Henry VII", false},
      {"Henry VIII", "Henry VI", false},
      {"Henry VIII", "Henry V", false},
      {"Henry VIII", "Henry the Eighth", true},
      {"Henry VIII", "henry 8", true},
      {"Henry VIII", "Henry the 8th", true},
      {"Apollo XI", "Apollo 11", true},
      {"Apollo XI", "apollo eleven", true},
      {"Super Bowl XX", "super bowl 20", true},
      {"Louis XIV", "Louis XV", false},
      {"Pope John XXIII", "Pope John the Twenty-third", true},
      {"Vitamin C", "vitamin 100", false},
      {"Malcolm X", "malcolm x", true},
      {"X", "the x", true},
      // A hyphen separates words, and words it joins may be typed as one.
      {"Moby-Dick", "Moby Dick", true},
      {"Moby-Dick", "mobydick", true},
      {"Spider-Man", "spiderman", true},
      {"Coca-Cola", "coca cola", true},
      {"e-mail", "email", true},
      {"X-ray", "x ray", true},
      // Abbreviated names.
      {"St Petersburg", "Saint Petersburg", true},
      {"Saint Petersburg", "St. Petersburg", true},
      {"Mt Everest", "Mount Everest", true},
      {"Main St", "Main Saint", false},
  };
  for (const Case& c : cases) {
    Question q({"wrong", c.right});
    EXPECT_EQ(CompareAnswerText(&q.record, c.typed), c.accepted) << c.right << " / " << c.typed;
  }
}

TEST_F(NormaliseTest, AcceptedFormsAreRightAnswersToo) {
  Question q({"Mendel", "Lamarck", "Charles Darwin"});
  const char forms[] = "Darwin\0Chas. Darwin";
  EXPECT_FALSE(CompareAnswerText(&q.record, "darwin"));  // the answer alone says nothing more
  q.record.alsoAccepted = forms;
  q.record.alsoCount = 2;
  for (const char* typed : {"Charles Darwin", "darwin", "Darwen", "chas darwin"})
    EXPECT_TRUE(CompareAnswerText(&q.record, typed)) << typed;
  for (const char* typed : {"Mendel", "Charles", "", "the"})
    EXPECT_FALSE(CompareAnswerText(&q.record, typed)) << typed;
  q.record.alsoCount = 1;  // only the forms the count names
  EXPECT_FALSE(CompareAnswerText(&q.record, "chas darwin"));
}

TEST(EliminationTest, WithoutListFillerWordsCount) {
  ClearElimination();
  Question q({"Statue of Liberty"});
  EXPECT_FALSE(CompareAnswerText(&q.record, "the statue OF liberty!"));  // the leading T stays
  EXPECT_TRUE(CompareAnswerText(&q.record, "statue of liberty"));
  EXPECT_EQ(Normalised("21st"), "21ST");  // a token starting with a digit keeps its letters
}

TEST(EliminationTest, WordsAreKeptAsSoundCodes) {
  UseElimination("a\nAn\r\n  the end\nOF\n7th\n");
  std::vector<std::string> entries;
  for (int i = 0; i < EliminationCount(); ++i) entries.emplace_back(EliminationEntries()[i].text);
  EXPECT_EQ(entries, (std::vector<std::string>{"A", "A5", "T", "O1", "7TH"}));
  ClearElimination();
}

TEST(EliminationTest, RawLineEntriesAndBlankLines) {
  // "1" is kept as raw text; the blank line does not end the list.
  UseElimination("THE\n\n   \n1\n");
  EXPECT_EQ(Normalised("1 Main Street the"), "MS363");  // M and N share a digit
  EXPECT_EQ(Normalised("101 Dalmatians"), "0D4535");
  ClearElimination();
}

// The entries a list file gives, in order.
std::vector<std::string> EntriesOf(const std::string& bytes) {
  UseElimination(bytes);
  std::vector<std::string> entries;
  for (int i = 0; i < EliminationCount(); ++i) entries.emplace_back(EliminationEntries()[i].text);
  ClearElimination();
  return entries;
}

TEST(EliminationTest, ListFilesThatAreNotPlainText) {
  using namespace std::string_literals;
  const std::string longLine = std::string(127, '1') + "THE\n";
  const struct {
    const char* name;
    std::string bytes;
    std::vector<std::string> entries;
  } cases[] = {
      // A zero byte ends its line; no entry is ever empty.
      {"zero byte alone", "\0\nTHE\n"s, {"T"}},
      {"zero byte inside", "A\0XYZ\nOF\n"s, {"A", "O1"}},
      {"zero byte after digits", "12\0 3\n"s, {"12"}},
      {"UTF-16 little-endian",
       "\xFF\xFE"
       "T\0H\0E\0\r\0\n\0O\0F\0"s,
       {"T", "O1"}},
      {"UTF-16 big-endian",
       "\xFE\xFF"
       "\0A\0\n\0A\0N"s,
       {"A", "A5"}},
      {"UTF-8 mark", "\xEF\xBB\xBFTHE\n"s, {"T"}},
      // Saved by editors without the mark, or with old Mac line ends: read
      // as bldc reads such a file, not as bytes with zeros between.
      {"UTF-16 little-endian, no mark", "A\0M\0A\0Z\0O\0N\0\n\0T\0H\0E\0\n\0"s, {"A525", "T"}},
      {"UTF-16 big-endian, no mark", "\0A\0M\0A\0Z\0O\0N\0\n\0T\0H\0E\0\n"s, {"A525", "T"}},
      {"UTF-32 little-endian", "\xFF\xFE\0\0T\0\0\0H\0\0\0E\0\0\0\n\0\0\0A\0\0\0"s, {"T", "A"}},
      {"CR line ends", "THE\rA\rAN\r"s, {"T", "A", "A5"}},
      // A line over 127 characters goes on as the next entry.
      {"long line", longLine, {std::string(127, '1'), "T"}},
      {"exactly 127", std::string(127, '2') + "\nOF\n", {std::string(127, '2'), "O1"}},
  };
  for (const auto& c : cases) EXPECT_EQ(EntriesOf(c.bytes), c.entries) << c.name;
}

TEST(EliminationTest, RepeatedSearchSeesSpacesFromEarlierBlanking) {
  const struct {
    std::string list;
    const char* typed;
    const char* form;
  } cases[] = {
      {"5\n1 2\n", "152", ""},      // "1 2" exists only once 5 is blanked
      {"1 2\n5\n", "152", "12"},    // list order counts
      {"5\n1 2\n", "1 5 2", "12"},  // blanks give "1   2": no "1 2"
      {"2\n1 1\n", "1212121", ""},  // "1 1 1 1": the search goes on after each hit
      {std::string("\0\nTHE\n", 6), "the end", "E53"},  // a zero byte in the list
  };
  for (const auto& c : cases) {
    UseElimination(c.list);
    EXPECT_EQ(Normalised(c.typed), c.form) << c.list << " / " << c.typed;
    ClearElimination();
  }
}

TEST(EliminationTest, MissingFileGivesEmptyList) {
  UseElimination("THE\n");
  ReadEliminationFile("/nonexistent/ADVELIM.TXT");
  EXPECT_EQ(Normalised("the end"), "TE53");
}

// The list with one separator per entry and the final terminator stays
// below 32,768 bytes: an entry is refused when the list, the entry and 3
// more reach it.
TEST(EliminationTest, TheLastEntryThatFitsAndTheFirstThatDoesNot) {
  std::string full;
  for (int i = 0; i < 6552; ++i) full += "1234\n";  // 32,760 bytes with separators
  UseElimination(full + "1234\n");                  // 32,760 + 4 + 3 = 32,767
  EXPECT_EQ(EliminationCount(), 6553);
  ClearElimination();
  const std::string message = FatalMessage([&] { UseElimination(full + "12345\n"); });
  EXPECT_EQ(message.rfind("ReadElimination: Word list too long", 0), 0u) << message;
  ClearElimination();
}

TEST(EliminationTest, OverlongListIsFatal) {
  std::string lines;
  for (int i = 0; i < 7000; ++i) lines += "1234\n";  // 5 bytes an entry
  const std::string message = FatalMessage([&] { UseElimination(lines); });
  // The file and the limit named, so that the user knows what to shorten.
  EXPECT_EQ(message.rfind("ReadElimination: Word list too long: the entries read from ", 0), 0u)
      << message;
  EXPECT_NE(message.find("ADVELIM.TXT pass the limit of 32767 bytes"), std::string::npos)
      << message;
  ClearElimination();
}

TEST(NormaliseLimitTest, LongTextsStayInsideTheWorkingText) {
  ClearElimination();
  std::string many;
  for (int i = 0; i < 300; ++i) many += "billion ";  // grows past 511 on expansion
  const std::string form = Normalised(many.c_str());
  EXPECT_LE(form.size(), AnswerTextSize - 1);
  EXPECT_EQ(form.find_first_not_of("10"), std::string::npos);

  const std::string huge(5000, 'x');
  EXPECT_EQ(Normalised(huge.c_str()), "X");  // X after X adds nothing
  // Both sides are cut the same way, so equal long texts still agree.
  Question q({huge});
  EXPECT_TRUE(CompareAnswerText(&q.record, huge.c_str()));
}

TEST(ShuffleTest, RightAnswerIsFollowedThroughTheShuffle) {
  for (int n = 1; n <= 8; ++n) {
    for (unsigned seed = 0; seed < 200; ++seed) {
      std::vector<std::string> answers;
      for (int i = 0; i < n; ++i) answers.push_back("answer " + std::to_string(i));
      Question q(answers);
      LB_SeedRandom(seed);
      ShuffleAnswers(&q.record);
      const int k = q.record.correctAnswer;
      ASSERT_LT(k, n);
      EXPECT_EQ(std::string(q.record.text[8 + k]), answers.back());
      std::set<std::string> seen;
      for (int i = 0; i < n; ++i) seen.insert(q.record.text[8 + i]);
      EXPECT_EQ(seen.size(), static_cast<std::size_t>(n));

      const int shown = q.record.shownAnswer;
      if (n == 1) {
        EXPECT_EQ(shown, 0);  // the only answer there is
      } else if (k == 0) {
        EXPECT_TRUE(shown == 0 || shown == 1);
      } else {
        EXPECT_TRUE(shown == k || shown == k - 1);
      }
    }
  }
}

// The seed after which draw number DRAW (from 1) of the generator gives
// VALUE: the generator's step is undone from a state holding VALUE.
unsigned SeedForDraw(int draw, int value) {
  const std::uint32_t multiplier = 1103515245u;
  std::uint32_t inverse = multiplier;  // Newton's iteration for the inverse mod 2^32
  for (int i = 0; i < 5; ++i) inverse *= 2 - multiplier * inverse;
  std::uint32_t state = static_cast<std::uint32_t>(value) << 16;
  for (int i = 0; i < draw; ++i) state = (state - 12345u) * inverse;
  return state;
}

TEST(ShuffleTest, ShownAnswerIsRightForExactlyTheOddDraws) {
  // Four answers take four draws; the fifth decides what is shown. Over
  // every value it can have, (value x 31) / 32,768 is odd 15,855 times.
  int right = 0;
  for (int value = 0; value < 32768; ++value) {
    LB_SeedRandom(SeedForDraw(5, value));
    Question q({"a", "b", "c", "d"});
    ShuffleAnswers(&q.record);
    right += q.record.shownAnswer == q.record.correctAnswer;
  }
  EXPECT_EQ(right, 15855);
}

// A true/false question is judged at Beginner against its right answer,
// whichever answer the shuffle picked to show.
TEST(JudgeTest, TrueFalseQuestionsAreJudgedAsTheyStand) {
  const struct {
    std::vector<std::string> answers;  // the right one last
    bool pairs;
    bool trueIsRight;
  } cases[] = {
      {{"True", "False"}, true, false},  {{"False", "True"}, true, true},
      {{" no", "YES "}, true, true},     {{"yes", "No"}, true, false},
      {{"TRUE", "false"}, true, false},  {{"True", "No"}, false, false},
      {{"True", "Maybe"}, false, false}, {{"True", "False", "Both"}, false, false},
  };
  for (const auto& c : cases) {
    Question q(c.answers);
    EXPECT_EQ(IsTrueFalseQuestion(&q.record), c.pairs) << c.answers[0] << " / " << c.answers[1];
    if (!c.pairs) continue;
    for (std::uint16_t shown : {0, 1}) {
      q.record.shownAnswer = shown;
      EXPECT_EQ(JudgeAnswer(&q.record, LEVEL_BEGINNER, 1, nullptr), c.trueIsRight)
          << c.answers.back();
      EXPECT_EQ(JudgeAnswer(&q.record, LEVEL_BEGINNER, 0, nullptr), !c.trueIsRight)
          << c.answers.back();
    }
    // The other levels are as before.
    EXPECT_TRUE(JudgeAnswer(&q.record, LEVEL_INTERMEDIATE, 1, nullptr));
    EXPECT_FALSE(JudgeAnswer(&q.record, LEVEL_INTERMEDIATE, 0, nullptr));
  }
}

TEST(JudgeTest, EachLevelJudgesItsInput) {
  Question q({"Rome", "Oslo", "Paris"});
  q.record.correctAnswer = 2;
  q.record.shownAnswer = 2;
  EXPECT_TRUE(JudgeAnswer(&q.record, LEVEL_BEGINNER, 1, nullptr));
  EXPECT_FALSE(JudgeAnswer(&q.record, LEVEL_BEGINNER, 0, nullptr));
  q.record.shownAnswer = 1;
  EXPECT_FALSE(JudgeAnswer(&q.record, LEVEL_BEGINNER, 1, nullptr));
  EXPECT_TRUE(JudgeAnswer(&q.record, LEVEL_BEGINNER, 0, nullptr));
  EXPECT_TRUE(JudgeAnswer(&q.record, LEVEL_INTERMEDIATE, 2, nullptr));
  EXPECT_FALSE(JudgeAnswer(&q.record, LEVEL_INTERMEDIATE, 0, nullptr));
  EXPECT_TRUE(JudgeAnswer(&q.record, LEVEL_ADVANCED, 0, "paris"));
  EXPECT_FALSE(JudgeAnswer(&q.record, LEVEL_ADVANCED, 0, "rome"));
}

}  // namespace
