// Named resources and the in-memory copy of the data area.
#include "tests/db/db_test_util.h"

#include <algorithm>
#include <string>

#include "db/internal.h"

using bl_test::BldFixture;
using bl_test::Bytes;

namespace {

std::string Resource(const char* tag) {
  ResourcePtr text(DB_ReadResource(tag));
  return text ? std::string(text.get()) : std::string("(null)");
}

}  // namespace

TEST_F(DbTest, ResourcesAreFoundByExactTag) {
  BldFixture db;
  db.AddQuestion("Q", {"A"});
  db.AddResource("SW01", "first");
  db.AddResource("DBNM", "Ocean quiz");
  db.AddResource("SW01", "second");  // the first entry wins
  db.AddResource("ZERO", std::string("up to\0here", 10));
  db.AddResource("NONE", "");
  db.AddResource("NOES", "1");
  const Bytes bytes = db.Build().bytes;
  // The texts are not stored in the clear.
  EXPECT_EQ(std::search(bytes.begin(), bytes.end(), std::begin("Ocean"), std::end("Ocean") - 1),
            bytes.end());
  Open(bytes);

  const struct {
    const char* tag;
    const char* text;
  } cases[] = {
      {"SW01", "first"}, {"DBNM", "Ocean quiz"}, {"ZERO", "up to"},  {"NONE", ""},
      {"NOES", "1"},     {"SW1", "(null)"},      {"dbnm", "(null)"}, {"DBNMX", "(null)"},
      {"", "(null)"},    {"TITL", "(null)"},
  };
  for (const auto& c : cases) EXPECT_EQ(Resource(c.tag), c.text) << c.tag;
}

TEST_F(DbTest, ResourceOutOfMemory) {
  BldFixture db;
  db.AddQuestion("Q", {"A"});
  db.AddResource("BIG", std::string(5000, 'z'));
  Open(db.Build().bytes);
  LB_SetHeapBudget(LB_HeapInUse() + 1000);
  EXPECT_EQ(FatalOf([] { DB_ReadResource("BIG"); }), "DB_ReadResource: Not enough memory for BIG");
}

namespace {

BldFixture Quiz() {
  BldFixture db;
  for (int q = 0; q < 50; ++q)
    db.AddQuestion("Question number " + std::to_string(q) + " asks what?",
                   {"wrong " + std::to_string(q), "right " + std::to_string(q)}, "a hint",
                   "a book");
  return db;
}

void ExpectSameQuestion(const QuestionRecord& a, const QuestionRecord& b) {
  EXPECT_EQ(a.contents, b.contents);
  EXPECT_EQ(a.answerCount, b.answerCount);
  EXPECT_EQ(a.subject, b.subject);
  for (int slot = 0; slot < DB_SlotCount; ++slot) {
    ASSERT_EQ(a.text[slot] == nullptr, b.text[slot] == nullptr) << slot;
    if (a.text[slot]) {
      EXPECT_STREQ(a.text[slot], b.text[slot]) << slot;
    }
  }
}

}  // namespace

TEST_F(DbTest, CachedQuestionsAreIdentical) {
  Open(Quiz().Build().bytes);
  std::vector<QuestionPtr> before;
  for (int q = 0; q < QuestionCount; ++q) before.emplace_back(DB_ReadQuestion(q));

  DB_CacheDatabase();
  ASSERT_TRUE(DBL_IsCached());
  for (int q = QuestionCount - 1; q >= 0; --q) {
    QuestionPtr after(DB_ReadQuestion(q));
    ExpectSameQuestion(*before[q], *after);
  }
  EXPECT_EQ(Resource("NONE"), "(null)");  // resources still come from the file
}

TEST_F(DbTest, CacheNeedsItsReserve) {
  const std::string path = dir_.Write("TEST", Quiz().Build().bytes);
  DB_OpenDatabase(path.c_str());
  QuestionPtr before(DB_ReadQuestion(7));

  // Room for the copy but not for the 20,000 bytes beside it: no cache, and
  // questions read the same from the file.
  LB_SetHeapBudget(LB_HeapInUse() + DataAreaSize + 19000);
  DB_CacheDatabase();
  EXPECT_FALSE(DBL_IsCached());
  QuestionPtr uncached(DB_ReadQuestion(7));
  ExpectSameQuestion(*before, *uncached);

  LB_SetHeapBudget(LB_HeapInUse() + DataAreaSize + 21000);
  DB_CacheDatabase();
  EXPECT_TRUE(DBL_IsCached());
}

TEST_F(DbTest, CacheReadFaults) {
  // A size field larger than the file: the copy cannot be filled.
  BldFixture db = Quiz();
  db.image().dataAreaSize = 1u << 20;
  Open(db.Build().bytes);
  EXPECT_EQ(FatalOf([] { DB_CacheDatabase(); }), "DB_CacheDatabase: Bad read");
  DB_CloseDatabase();

  // A record beyond the cached area ends with the same message as on disk.
  BldFixture cut = Quiz();
  cut.image().dataAreaSize = 20;
  Open(cut.Build().bytes);
  DB_CacheDatabase();
  ASSERT_TRUE(DBL_IsCached());
  EXPECT_EQ(FatalOf([] { DB_ReadQuestion(3); }),
            "DBL_ReadData: Read past the end of the data area");
}
