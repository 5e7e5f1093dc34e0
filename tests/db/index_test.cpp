// Subject and browse indices.
#include "tests/db/db_test_util.h"

#include <string>

using bl_test::BldFixture;
using bl_test::BldImage;
using bl_test::MinimalImage;

namespace {

// A database with COUNT subjects over six questions.
BldFixture WithSubjects(int count) {
  // Each question gets the single answer "yes". Subject s lists only question s % 6; for example,
  // subject 7 lists question 1. So from six subjects on, every question is listed by some subject.
  BldFixture db;
  for (int q = 0; q < 6; ++q) db.AddQuestion("Question " + std::to_string(q), {"yes"});
  for (int s = 0; s < count; ++s)
    db.AddSubject("Subject " + std::to_string(s), {static_cast<std::uint16_t>(s % 6)});
  return db;
}

// Finds c's position in DB_BrowseLetters and returns the BrowseLetterStart entry at that position.
// The character must appear in DB_BrowseLetters for the position to be usable.
int LetterStart(char c) { return BrowseLetterStart[std::string(DB_BrowseLetters).find(c)]; }

}  // namespace

// Thirty-one subjects open, and the last one keeps its name. One more subject makes the open end
// with the limit message.
TEST_F(DbTest, SubjectCountLimit) {
  Open(WithSubjects(31).Build().bytes);
  EXPECT_EQ(SubjectCount, 31);
  EXPECT_STREQ(Subjects[30].name, "Subject 30");
  DB_CloseDatabase();
  EXPECT_EQ(OpenFatal(WithSubjects(32).Build().bytes), "DBL_ReadSubjectIndex: Too many subjects");
}

// QuestionSubject keeps the last subject whose list names a question. Question 2 is listed by
// subjects 2 and 5, so it gets 5. Question 3 is listed only by subject 2, so it gets 2.
TEST_F(DbTest, LastSubjectListingAQuestionWins) {
  BldFixture db;
  for (int q = 0; q < 4; ++q) db.AddQuestion("Q" + std::to_string(q), {"A"});
  db.AddSubject("Zero", {0});
  db.AddSubject("One", {1});
  db.AddSubject("Two", {2, 3});
  db.AddSubject("Three", {1});
  db.AddSubject("Four", {0});
  db.AddSubject("Five", {2});
  Open(db.Build().bytes);

  EXPECT_EQ(QuestionSubject[2], 5);  // listed by subjects 2 and 5
  EXPECT_EQ(QuestionSubject[3], 2);
  // Subject 2 keeps its whole list of questions 2 and 3, in the order given, even though it loses
  // question 2 to subject 5.
  EXPECT_EQ(Subjects[2].questionCount, 2);
  EXPECT_EQ(Subjects[2].questions[0], 2);
  EXPECT_EQ(Subjects[5].questions[0], 2);
  // The subject field of the read question record agrees with QuestionSubject.
  QuestionPtr q(DB_ReadQuestion(2));
  EXPECT_EQ(q->subject, 5);
}

// Question 0 is in no list, and it reads as subject 0, the same value it would have if subject 0
// listed it. Question 2 is listed by "Other", the second subject, so it gets 1.
TEST_F(DbTest, QuestionsNoSubjectListsHaveSubjectZero) {
  BldFixture db;
  for (int q = 0; q < 3; ++q) db.AddQuestion("Q" + std::to_string(q), {"A"});
  db.AddSubject("Only", {1});
  db.AddSubject("Other", {2});
  Open(db.Build().bytes);
  EXPECT_EQ(QuestionSubject[0], 0);
  EXPECT_EQ(QuestionSubject[2], 1);
}

TEST_F(DbTest, LargeQuestionNumbersUseLongerNumbers) {
  BldFixture db;
  // Each record has contents 0x0101, which sets bits 0 and 8, so it has two texts: slot 0 and
  // answer slot 8.
  for (int q = 0; q < 20000; ++q) db.image().questions.push_back({0x0101, {{1}, {1}}, {}});
  db.Word("x");
  // The listed numbers sit on either side of 128 and 16384, and 19999 is the last question. Each
  // of them must read back unchanged.
  db.AddSubject("All", {0, 127, 128, 16383, 16384, 19999});
  db.AddBrowseWord("x", {19999});
  Open(db.Build().bytes);
  ASSERT_EQ(Subjects[0].questionCount, 6);
  EXPECT_EQ(Subjects[0].questions[3], 16383);
  EXPECT_EQ(Subjects[0].questions[4], 16384);
  EXPECT_EQ(BrowseWords[0].questions[0], 19999);
  EXPECT_EQ(QuestionSubject[19999], 0);
}

// Each case changes one part of a fresh minimal image, and the open must end with exactly its
// message. An empty subject list is reported with the memory message, not the corruption one.
TEST_F(DbTest, IndexFaultsEndWithTheirMessages) {
  struct Case {
    const char* what;
    void (*change)(BldImage&);
    std::string message;
  };
  const Case cases[] = {
      {"no subjects", [](BldImage& i) { i.subjects.clear(); },
       "DBL_ReadSubjectIndex: Corrupted subject index"},
      {"subject without questions", [](BldImage& i) { i.subjects[0].questions.clear(); },
       "DBL_ReadSubjectIndex: Not enough memory for subjects"},
      {"subject lists a question past the count",
       [](BldImage& i) { i.subjects[0].questions = {1}; },
       "DBL_ReadSubjectIndex: Illegal question # in subject index"},
      {"no browse words", [](BldImage& i) { i.browse.clear(); },
       "DBL_ReadBrowseIndex: Corrupted browse index"},
      {"browse word without questions", [](BldImage& i) { i.browse[0].questions.clear(); },
       "DBL_ReadBrowseIndex: Word \"Sun\" has a zero count"},
  };
  for (const Case& c : cases) {
    BldImage image = MinimalImage();
    c.change(image);
    EXPECT_EQ(OpenFatal(image.Build().bytes), c.message) << c.what;
    // Closing after each case lets the next open start from a closed database.
    DB_CloseDatabase();
  }
}

// Opening does not check browse lists against QuestionCount. Question 7 is stored even though
// there is only one question, and only DB_ReadQuestion rejects it.
TEST_F(DbTest, BrowseNumbersOutOfRangeAreCaughtWhenRead) {
  BldImage image = MinimalImage();
  image.browse[0].questions = {7};
  Open(image.Build().bytes);
  ASSERT_EQ(BrowseWords[0].questions[0], 7);
  EXPECT_EQ(FatalOf([] { DB_ReadQuestion(BrowseWords[0].questions[0]); }),
            "DB_ReadQuestion: Invalid question #7");
}

// Words are taken in the order added, and each initial records the position of its first word,
// with case folded. So "apple" and "Axe" give A the start 0, "banana" gives B 2, and "42" gives 4
// the start 3. Every other entry stays -1.
TEST_F(DbTest, BrowseLetterTable) {
  BldFixture db;
  db.AddQuestion("Q", {"A"});
  for (const char* word : {"apple", "Axe", "banana", "42"}) db.AddBrowseWord(word, {0});
  Open(db.Build().bytes);
  EXPECT_EQ(LetterStart('A'), 0);
  EXPECT_EQ(LetterStart('B'), 2);
  EXPECT_EQ(LetterStart('4'), 3);
  int recorded = 0;
  for (std::int16_t start : BrowseLetterStart) recorded += start != -1;
  EXPECT_EQ(recorded, 3);
  DB_CloseDatabase();

  // Initials outside the table change nothing; an initial that comes back
  // after another one is recorded again.
  BldFixture other;
  other.AddQuestion("Q", {"A"});
  for (const char* word : {"(paren)", "cat", "\x82t\x82", "dog", "cow"})
    other.AddBrowseWord(word, {0});
  Open(other.Build().bytes);
  // "(paren)" at 0 and the word at 2 have initials outside the table, so they record nothing. C is
  // first recorded at 1 by "cat", then recorded again at 4 by "cow" after "dog" at 3. That gives
  // two entries.
  EXPECT_EQ(LetterStart('C'), 4);
  EXPECT_EQ(LetterStart('D'), 3);
  recorded = 0;
  for (std::int16_t start : BrowseLetterStart) recorded += start != -1;
  EXPECT_EQ(recorded, 2);
}
