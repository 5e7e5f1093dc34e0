// Accepted forms carried with the questions: read when there are some,
// absent (and harmless) when there are none, refused when damaged.
#include "tests/db/db_test_util.h"

#include <string>
#include <vector>

#include "db/extras_format.h"

using bl_test::BldFixture;

namespace {

std::vector<std::string> FormsOf(int number) {
  QuestionPtr q(DB_ReadQuestion(number));
  std::vector<std::string> forms;
  const char* form = q->alsoAccepted;
  for (int f = 0; form && f < q->alsoCount; ++f, form += std::string(form).size() + 1)
    forms.emplace_back(form);
  return forms;
}

// A database of COUNT questions whose extras stream is cut into pieces of
// PIECE bytes (the last one shorter).
BldFixture WithExtras(int count, const std::vector<DB_QuestionExtras>& records, std::size_t piece) {
  BldFixture db;
  db.AddResource("DBNM", "Forms");
  for (int n = 0; n < count; ++n)
    db.AddQuestion("Question " + std::to_string(n) + "?", {"wrong", "right"});
  const std::vector<unsigned char> stream = DB_EncodeExtras(records);
  for (std::size_t at = 0, p = 0; at < stream.size(); at += piece, ++p) {
    char tag[5];
    DB_ExtrasTag(static_cast<int>(p), tag);
    const std::size_t size = std::min(piece, stream.size() - at);
    db.AddResource(tag, std::string(stream.begin() + static_cast<long>(at),
                                    stream.begin() + static_cast<long>(at + size)));
  }
  db.AddResource("HOT1", "On a roll!");
  return db;
}

}  // namespace

TEST_F(DbTest, AcceptedFormsComeWithTheirQuestion) {
  // Split into pieces of 7 bytes: records and forms run across pieces.
  Open(WithExtras(4,
                  {{1, 0, {"Darwin", "Charles Darwin"}},
                   {2, DB_PlayChoicesAllOfThem, {}},
                   {3, 0, {"Baikal"}}},
                  7)
           .Build()
           .bytes);
  EXPECT_EQ(FormsOf(0), std::vector<std::string>{});
  EXPECT_EQ(FormsOf(1), (std::vector<std::string>{"Darwin", "Charles Darwin"}));
  EXPECT_EQ(FormsOf(2), std::vector<std::string>{});
  EXPECT_EQ(FormsOf(3), std::vector<std::string>{"Baikal"});
  // The play mark comes with its question, and only with it.
  for (int n = 0; n < 4; ++n) {
    QuestionPtr q(DB_ReadQuestion(n));
    EXPECT_EQ(q->playMark, n == 2 ? DB_PlayChoicesAllOfThem : DB_PlayAsLevel) << n;
  }
  // The other resources read as before, the pieces among them.
  ResourcePtr name(DB_ReadResource("DBNM"));
  ResourcePtr comment(DB_ReadResource("HOT1"));
  EXPECT_STREQ(name.get(), "Forms");
  EXPECT_STREQ(comment.get(), "On a roll!");
}

TEST_F(DbTest, NoFormsWriteNoPieces) {
  EXPECT_TRUE(DB_EncodeExtras({{0, 0, {}}, {1, 0, {}}}).empty());
  Open(WithExtras(2, {}, 100).Build().bytes);
  QuestionPtr q(DB_ReadQuestion(1));
  EXPECT_EQ(q->alsoAccepted, nullptr);
  EXPECT_EQ(q->alsoCount, 0);
}

TEST_F(DbTest, DamagedFormsEndWithTheirMessage) {
  const std::string corrupted = "DBL_ReadExtras: Corrupted accepted forms";
  const std::vector<DB_QuestionExtras> good = {{0, 0, {"one"}}, {1, 0, {"two"}}};
  struct Case {
    const char* what;
    std::vector<DB_QuestionExtras> records;
    int questions;
    void (*change)(BldFixture&);
    std::string message;
  } cases[] = {
      {"a question beyond the database", {{5, 0, {"x"}}}, 2, nullptr, corrupted},
      {"questions out of order", {{1, 0, {"x"}}, {0, 0, {"y"}}}, 2, nullptr, corrupted},
      {"a piece missing", good, 2,
       [](BldFixture& db) { db.image().resources.erase(db.image().resources.begin() + 2); },
       corrupted},
      {"a form without its end", good, 2,
       [](BldFixture& db) {
         db.image().resources[db.image().resources.size() - 2].data.pop_back();  // the last piece
       },
       corrupted},
      {"a newer layout", good, 2,
       [](BldFixture& db) {
         for (auto& r : db.image().resources)
           if (r.tag == "_A00") r.data[0] = 2;
       },
       "Sorry, this database requires a newer version of Brainlark"},
  };
  for (const Case& c : cases) {
    BldFixture db = WithExtras(c.questions, c.records, 5);
    if (c.change) c.change(db);
    EXPECT_EQ(OpenFatal(db.Build().bytes), c.message) << c.what;
    DB_CloseDatabase();
  }
}
