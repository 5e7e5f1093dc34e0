// Dictionary and question records.
#include "tests/db/db_test_util.h"

#include <string>

using bl_test::BldFixture;
using bl_test::BldImage;
using bl_test::Bytes;
using bl_test::MinimalImage;

// Slots 0, 1 and 2 hold the question, hint and reference, and slot 5 is an extra slot. Slots 8 and
// 9 hold the two answers. A slot's words are joined with no separator.
TEST_F(DbTest, QuestionTextsJoinWordsWithoutSeparators) {
  BldFixture db;
  db.AddQuestionSlots({{0, "Which animal purrs?"},
                       {1, "Not a dog"},
                       {2, "Zoology"},
                       {5, "extra"},
                       {8, "dog"},
                       {9, "cat"}});
  // Two adjacent words "cat" and "s." make "cats."
  db.image().questions.push_back({0x0101, {{db.Word("cat"), db.Word("s.")}, {db.Word("cat")}}, {}});
  Open(db.Build().bytes);

  QuestionPtr q(DB_ReadQuestion(0));
  EXPECT_STREQ(q->text[0], "Which animal purrs?");
  EXPECT_STREQ(q->text[1], "Not a dog");
  EXPECT_STREQ(q->text[2], "Zoology");
  EXPECT_STREQ(q->text[5], "extra");
  EXPECT_STREQ(q->text[8], "dog");
  EXPECT_STREQ(q->text[9], "cat");  // the right answer is stored last
  // Slot 3 was never filled, so it reads as null.
  EXPECT_EQ(q->text[3], nullptr);
  // Two answer slots give answerCount 2, and both answer indices read as 0.
  EXPECT_EQ(q->answerCount, 2);
  EXPECT_EQ(q->correctAnswer, 0);
  EXPECT_EQ(q->shownAnswer, 0);

  QuestionPtr joined(DB_ReadQuestion(1));
  EXPECT_STREQ(joined->text[0], "cats.");
  DB_FreeQuestion(nullptr);  // ignored
}

// An empty word list for slot 0 reads as an empty string, not as null.
TEST_F(DbTest, NonPositiveWordCountGivesAnEmptyText) {
  BldImage image = MinimalImage();
  image.questions[0].texts[0] = {};
  Bytes bytes = image.Build().bytes;
  Open(bytes);
  QuestionPtr q(DB_ReadQuestion(0));
  EXPECT_STREQ(q->text[0], "");

  // A negative count stored as FFFFh reads as empty too.
  DB_CloseDatabase();
  bl_test::BldBuilt built = MinimalImage().Build();
  const std::uint32_t record = built.layout.records[0];
  built.bytes.erase(built.bytes.begin() + record + 2);  // drop slot 0's word id
  // The first two bytes of the record are slot 0's word count. FF FF reads as -1, which is treated
  // as empty and consumes no id. That lets slot 8 still find "Sun" right after it.
  built.bytes[record] = 0xFF;
  built.bytes[record + 1] = 0xFF;
  Open(built.bytes);
  QuestionPtr negative(DB_ReadQuestion(0));
  EXPECT_STREQ(negative->text[0], "");
  EXPECT_STREQ(negative->text[8], "Sun");
}

// Each case opens successfully, and the fault surfaces only when question number is read. With one
// question, both -1 and 1 are out of range.
TEST_F(DbTest, QuestionFaultsEndWithTheirMessages) {
  struct Case {
    const char* what;
    void (*change)(BldImage&);
    int number;
    std::string message;
  };
  const Case cases[] = {
      {"negative number", [](BldImage&) {}, -1, "DB_ReadQuestion: Invalid question #-1"},
      {"number = QuestionCount", [](BldImage&) {}, 1, "DB_ReadQuestion: Invalid question #1"},
      {"zero offset", [](BldImage& i) { i.questions[0].textOffset = 0; }, 0,
       "DB_ReadQuestion: Question #0 has a zero offset"},
      {"zero mask", [](BldImage& i) { i.questions[0].contents = 0; }, 0,
       "DB_ReadQuestion: Question #0 has zero qci"},
      {"no answer slot",
       [](BldImage& i) {
         // 0x0003 sets only bits 0 and 1, so the question has no slot from 8 upward, which is
         // where answers go.
         i.questions[0].contents = 0x0003;  // question and hint
         i.questions[0].texts = {{1}, {2}};
       },
       0, "DB_ReadQuestion: Question #0 has no answers"},
      {"word id 0", [](BldImage& i) { i.questions[0].texts[0] = {0}; }, 0,
       "DBL_GetDictEntry: nil id"},
      {"word id above the dictionary", [](BldImage& i) { i.questions[0].texts[0] = {4}; }, 0,
       "DBL_GetDictEntry: Invalid id 4"},
      {"record past the end of the file", [](BldImage& i) { i.questions[0].textOffset = 100000; },
       0, "DBL_ReadData: Read past the end of the data area"},
      {"text of 8,192 characters",
       [](BldImage& i) {
         // Two copies of a 4096-character word make 8192 characters, which is refused.
         // LongestTextFits shows that 8191 is accepted.
         i.words[0] = std::string(4096, 'x');
         i.questions[0].texts[0] = {1, 1};
       },
       0, "DB_ReadQuestion: Text too long in question #0"},
  };
  for (const Case& c : cases) {
    BldImage image = MinimalImage();
    c.change(image);
    Open(image.Build().bytes);
    // Wrapping the read in DB_FreeQuestion frees the record if the read returns without a fatal
    // error.
    EXPECT_EQ(FatalOf([&] { DB_FreeQuestion(DB_ReadQuestion(c.number)); }), c.message) << c.what;
    DB_CloseDatabase();
  }
}

TEST_F(DbTest, LongestTextFits) {
  BldImage image = MinimalImage();
  image.words[0] = std::string(4096, 'x');
  image.words.push_back(std::string(4095, 'y'));
  // Id 1 is the 4096-character first word, and id 4 is the appended 4095-character word. Together
  // they make 8191 characters.
  image.questions[0].texts[0] = {1, 4};  // 8,191 characters
  Open(image.Build().bytes);
  QuestionPtr q(DB_ReadQuestion(0));
  EXPECT_EQ(std::string(q->text[0]).size(), 8191u);
}

TEST_F(DbTest, DictionaryLimitsAndFaults) {
  // The block is the section's extent - 2: the words, then the next link.
  auto dictionaryOf = [](std::uint32_t blockSize) {
    BldImage image = MinimalImage();
    // "Hottest", "Sun" and "Science" take 8, 4 and 8 bytes with their zero bytes. The padding
    // makes the block exactly blockSize bytes.
    const std::uint32_t wordsSize = 8 + 4 + 8;
    image.dictionaryPadding = blockSize - wordsSize - 4;
    return image.Build().bytes;
  };
  // A block of 64999 bytes opens, while one of 65000 is refused as too large.
  Open(dictionaryOf(64999));
  EXPECT_STREQ(Subjects[0].name, "Science");
  DB_CloseDatabase();
  EXPECT_EQ(OpenFatal(dictionaryOf(65000)), "DBL_ReadDictionary: Dictionary too large");
  DB_CloseDatabase();

  struct Case {
    const char* what;
    void (*change)(BldImage&);
    std::string message;
  };
  const Case cases[] = {
      {"no words", [](BldImage& i) { i.words.clear(); },
       "DBL_ReadDictionary: Corrupted dictionary"},
      {"subject name id 0", [](BldImage& i) { i.subjects[0].wordId = 0; },
       "DBL_GetDictEntry: nil id"},
      {"browse word id above the dictionary", [](BldImage& i) { i.browse[0].wordId = 9; },
       "DBL_GetDictEntry: Invalid id 9"},
  };
  // Each case starts from a fresh minimal image, and each case is closed before the next.
  for (const Case& c : cases) {
    BldImage image = MinimalImage();
    c.change(image);
    EXPECT_EQ(OpenFatal(image.Build().bytes), c.message) << c.what;
    DB_CloseDatabase();
  }
}

TEST_F(DbTest, DictionaryWithFewerWordsThanItsCountIsCorrupted) {
  bl_test::BldBuilt built = MinimalImage().Build();
  // Claim 40 words where three are stored: the walk would leave the block.
  built.bytes[built.layout.dictionary + 4] = 40;
  EXPECT_EQ(OpenFatal(built.bytes), "DBL_ReadDictionary: Corrupted dictionary");
}

TEST_F(DbTest, QuestionIndexOutOfMemory) {
  // The file is written before the budget is set. The open's first allocation, the question index,
  // then fails.
  const std::string path = dir_.Write("TEST", MinimalImage().Build().bytes);
  LB_SetHeapBudget(LB_HeapInUse());  // nothing left to allocate
  EXPECT_EQ(FatalOf([&] { DB_OpenDatabase(path.c_str()); }),
            "Not enough memory to read question index");
}
