// An imported set is a complete game: a name and an author for the about
// box, and, when its sources have no humor rules, the bundled ones.
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/bldc/bldc_test_util.h"

namespace {

const char* const kCsv = "subject,question,answer,wrong1\nArt,Who painted Guernica?,Picasso,Dali\n";

struct Names {
  std::string title, author;  // --title, --author
  const char* source;         // a .blq beside the CSV, or ""
  HumorChoice humor;
  const char* name;  // DBNM as stored
  const char* by;    // DBAT as stored
  int rules;         // humor rules stored: the source's, or (-1) the bundled set's
};

// How many humor rules the open database has, each naming a comment it has.
int HumorRules() {
  int n = 0;
  for (; n < 100; ++n) {
    char tag[8];
    std::snprintf(tag, sizeof tag, "HQ%02d", n);
    const std::string rule = bldc_test::Resource(tag);
    if (rule == "<missing>") return n;
    const std::string indicator = rule.substr(0, rule.find(' '));
    if (indicator != "VOID") {
      EXPECT_NE(bldc_test::Resource(indicator.c_str()), "<missing>") << rule;
    }
  }
  return n;
}

}  // namespace

TEST(ImportedSet, NamesItsAuthorAndAddsTheBundledHumor) {
  const Names cases[] = {
      {"", "", "", HumorChoice::Bundled, "world quiz", "the authors of q.csv", -1},
      {"Capitals of the World", "Jane Quizmaster", "", HumorChoice::Bundled,
       "Capitals of the World", "Jane Quizmaster", -1},
      {"", "", "resource DBNM: From the Source\nresource DBAT: Ann\n", HumorChoice::Bundled,
       "From the Source", "Ann", -1},
      {"Given", "", "resource DBNM: From the Source\n", HumorChoice::Bundled, "Given",
       "the authors of its sources", -1},
      {"", "", "humor: GOOD @curcorrect\nresource GOOD: Well done.\n", HumorChoice::Bundled,
       "world quiz", "the authors of its sources", 1},
      {"", "", "", HumorChoice::None, "world quiz", "the authors of q.csv", 0},
  };
  for (const Names& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " / " + c.by);
    bl_test::TempDir dir;
    CompileRequest request;
    request.output = dir.path() + "/world_quiz.BLD";
    request.inputs = {dir.WriteFile("q.csv", bldc_test::AsBytes(kCsv))};
    if (*c.source)
      request.inputs.push_back(dir.WriteFile("more.blq", bldc_test::AsBytes(c.source)));
    request.title = c.title;
    request.author = c.author;
    request.humor = c.humor;
    request.humorPlaces = {std::string(BL_DATA_DIR) + "/BRAINLRK.BLD"};
    Diagnostics diags;
    CompileStats stats;
    ASSERT_TRUE(CompileFiles(request, diags, &stats));
    EXPECT_TRUE(diags.All().empty());
    bldc_test::OpenDatabase open(dir.path() + "/world_quiz");
    EXPECT_EQ(bldc_test::Resource("DBNM"), c.name);
    EXPECT_EQ(bldc_test::Resource("DBAT"), c.by);
    if (c.rules >= 0) {
      EXPECT_EQ(HumorRules(), c.rules);
    } else {
      EXPECT_GT(HumorRules(), 5);
      EXPECT_FALSE(stats.humor.empty());
    }
  }
}
