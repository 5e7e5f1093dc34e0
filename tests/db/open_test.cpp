// Opening: headers, versions, layout and files that are cut short.
#include "tests/db/db_test_util.h"

#include <cstring>
#include <map>

using bl_test::BldImage;
using bl_test::Bytes;
using bl_test::MinimalImage;

// The minimal image is 106 bytes, with one question, one subject and one browse word. Its question
// uses slots 0 and 8 only, which matches contents 0x0101.
TEST_F(DbTest, MinimalDatabaseReadsAsDescribed) {
  const Bytes bytes = bl_test::MinimalDatabase();
  ASSERT_EQ(bytes.size(), 106u);
  Open(bytes);

  EXPECT_EQ(QuestionCount, 1);
  ASSERT_EQ(SubjectCount, 1);
  EXPECT_STREQ(Subjects[0].name, "Science");
  ASSERT_EQ(BrowseWordCount, 1);
  EXPECT_STREQ(BrowseWords[0].word, "Sun");
  EXPECT_EQ(BrowseWords[0].questionCount, 1);

  QuestionPtr q(DB_ReadQuestion(0));
  EXPECT_STREQ(q->text[0], "Hottest");
  EXPECT_STREQ(q->text[8], "Sun");
  EXPECT_EQ(q->text[1], nullptr);  // no hint
  EXPECT_EQ(q->text[2], nullptr);  // no reference
  EXPECT_EQ(q->answerCount, 1);
  EXPECT_EQ(q->contents, 0x0101);
  EXPECT_EQ(q->subject, 0);
  // The image has no DBNM resource, so the lookup gives null.
  EXPECT_EQ(DB_ReadResource("DBNM"), nullptr);
}

// A fault in the data header names the file path. A fault in the index header uses the generic
// ".BLD file" wording.
TEST_F(DbTest, OpeningFailuresEndWithTheirMessages) {
  // Applies one change to a fresh minimal image and returns the built bytes.
  auto withImage = [](void (*change)(BldImage&)) {
    BldImage image = MinimalImage();
    change(image);
    return image.Build().bytes;
  };
  struct Case {
    const char* what;
    Bytes bytes;
    std::string message;
  };
  // The file is opened from dir_ as TEST.BLD, so that full path appears in the message.
  const std::string named =
      "Error: " + dir_.path() + "/TEST.BLD is corrupted or not a Brainlark database";
  const std::string unnamed = "Error: .BLD file is corrupted or not a Brainlark database";
  const std::string newer = "Sorry, this database requires a newer version of Brainlark";
  const Case cases[] = {
      {"data magic", withImage([](BldImage& i) { i.dataMagic[3] = 'X'; }), named},
      {"index magic", withImage([](BldImage& i) { i.indexMagic[3] = 'X'; }), unnamed},
      {"both magics: data checked first", withImage([](BldImage& i) {
         // Both magics are wrong, but the data magic is checked first, so the message names the
         // file.
         i.indexMagic = "nothing";
         i.dataMagic = "nothing";
       }),
       named},
      {"magic without its zero byte", withImage([](BldImage& i) { i.dataMagic[7] = '!'; }), named},
      {"data version 257", withImage([](BldImage& i) { i.dataVersion = 257; }), newer},
      {"index version 257", withImage([](BldImage& i) { i.indexVersion = 257; }), newer},
      {"no questions", withImage([](BldImage& i) { i.questionCount = 0; }),
       "Not enough memory to read question index"},
      {"empty file", Bytes{}, named},
  };
  // Each case is closed after use so that no state carries over to the next open.
  for (const Case& c : cases) {
    EXPECT_EQ(OpenFatal(c.bytes), c.message) << c.what;
    DB_CloseDatabase();
  }
}

// ".BLD" is added to the given name, and the message reports the whole resulting name.
TEST_F(DbTest, MissingFileNamesTheFullFileName) {
  const std::string name = dir_.path() + "/NOSUCH";
  EXPECT_EQ(FatalOf([&] { DB_OpenDatabase(name.c_str()); }),
            "Error: Couldn't open " + name + ".BLD for reading");
}

// Index version 256 and data version 0 both open. The reserved field is not read. With the data
// area placed before the sections, reads still follow the stored positions.
TEST_F(DbTest, AcceptedVariationsOpen) {
  BldImage image = MinimalImage();
  image.indexVersion = 256;
  image.dataVersion = 0;
  image.reserved = 0xDEADBEEF;      // never read
  image.dataBeforeSections = true;  // only stored positions matter
  Open(image.Build().bytes);
  QuestionPtr q(DB_ReadQuestion(0));
  EXPECT_STREQ(q->text[0], "Hottest");
  EXPECT_STREQ(Subjects[0].name, "Science");
}

// Whatever length a file is cut to, opening it and reading everything ends
// in a message, never in a crash or a read outside a buffer.
TEST_F(DbTest, TruncatedFilesEndWithAMessage) {
  bl_test::BldFixture db;
  const int q =
      db.AddQuestion("Which planet is red? ", {"Venus", "Mars"}, "Not Earth", "Astronomy 101");
  db.AddSubject("Space", {static_cast<std::uint16_t>(q)});
  db.AddBrowseWord("planet", {static_cast<std::uint16_t>(q)});
  db.AddResource("DBNM", "Space quiz");
  db.image().dataBeforeSections = true;  // so cuts reach the sections too
  const bl_test::BldBuilt built = db.Build();
  const Bytes& full = built.bytes;

  std::map<std::size_t, std::string> messages;
  // Every prefix length from 0 bytes up to one short of the full file is tried. Opening and then
  // reading a question, a present resource and an absent one must stop with some fatal message at
  // each length.
  for (std::size_t length = 0; length < full.size(); ++length) {
    const Bytes cut(full.begin(), full.begin() + static_cast<long>(length));
    messages[length] = FatalOf([&] {
      Open(cut);
      DB_FreeQuestion(DB_ReadQuestion(0));
      DB_FreeResource(DB_ReadResource("DBNM"));
      DB_FreeResource(DB_ReadResource("NONE"));
    });
    EXPECT_NE(messages[length], "(no fatal error)") << "cut at " << length;
    DB_CloseDatabase();
  }
  const bl_test::BldLayout& at = built.layout;
  // Ten bytes into the dictionary, the dictionary read fails. Seven bytes into the subject
  // section, the index read fails. Because the data area comes first, the file's final byte
  // belongs to an index section.
  EXPECT_EQ(messages[at.dictionary + 10], "DBL_ReadDictionary: Dictionary read failed");
  EXPECT_EQ(messages[at.subjects + 7], "DBL_ReadIndex: Read past the end of the file");
  EXPECT_EQ(messages[full.size() - 1], "DBL_ReadIndex: Read past the end of the file");
}

// Before any open, a question read is refused by its number check and a resource read ends in the
// index read message. Caching ends with no fatal error.
TEST_F(DbTest, ReadsBeforeOpeningEndWithAMessage) {
  EXPECT_EQ(FatalOf([] { DB_ReadQuestion(0); }), "DB_ReadQuestion: Invalid question #0");
  EXPECT_EQ(FatalOf([] { DB_ReadResource("DBNM"); }),
            "DBL_ReadIndex: Read past the end of the file");
  EXPECT_EQ(FatalOf([] { DB_CacheDatabase(); }), "(no fatal error)");
}
