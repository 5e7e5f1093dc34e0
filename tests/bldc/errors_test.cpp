/*
 * Compiles quiz sources full of deliberate mistakes and checks that each error is reported with
 * its file and line, that all of them come out of one run, and that a failed compile leaves
 * nothing beside its inputs. A second test asks the humor-rule wording for every fault value and
 * requires a distinct, non-empty wording that never repeats the game's own message. A third shows
 * that too many subjects is a single error that names -m, and that a subject map of patterns
 * merges the subjects into a set the compiler accepts.
 */
#include <gtest/gtest.h>

#include <dirent.h>

#include <set>

#include "game/humor.h"
#include "tests/bldc/bldc_test_util.h"
#include "tools/bldc/check/checks.h"

namespace {

// Names beginning with '.' are dropped, which also drops "." and "..". A directory that cannot be
// opened gives an empty set.
std::set<std::string> FilesIn(const std::string& path) {
  std::set<std::string> names;
  if (DIR* dir = opendir(path.c_str())) {
    while (dirent* e = readdir(dir))
      if (e->d_name[0] != '.') names.insert(e->d_name);
    closedir(dir);
  }
  return names;
}

// Matches only errors, never warnings. The file is compared by its ending, so the temporary
// directory in front of each reported path does not matter.
bool Reported(const Diagnostics& diags, const std::string& fileEnd, int line,
              const std::string& fragment) {
  for (const Diagnostic& d : diags.All()) {
    bool fileMatches = d.file.size() >= fileEnd.size() &&
                       d.file.compare(d.file.size() - fileEnd.size(), fileEnd.size(), fileEnd) == 0;
    if (!d.warning && fileMatches && d.line == line &&
        d.message.find(fragment) != std::string::npos)
      return true;
  }
  return false;
}

const std::string kMistakes =
    "resource GOOD: Good job!\n"                     // 1
    "humor: GOOD @curcorrect\n"                      // 2
    "humor: HELLO 1\n"                               // 3 indicator of five letters
    "humor: GOOD @foo 1 >\n"                         // 4 unknown variable
    "humor: GOOD 1 2\n"                              // 5 leaves a value behind
    "humor: SADD @curmissed\n"                       // 6 names no comment
    "subject: Things\n"                              // 7
    "Q: A question without a right answer?\n"        // 8
    "- one\n"                                        // 9
    "- two\n"                                        // 10
    "Q: Too many answers?\n"                         // 11
    "+ a\n- b\n- c\n- d\n- e\n- f\n- g\n- h\n- i\n"  // 12-20
    "Q: Is this a duplicate?\n"                      // 21
    "+ yes\n- no\n"                                  // 22-23
    "Q: is THIS a duplicate\n"                       // 24
    "+ yes\n- no\n"                                  // 25-26
    "Q: Which emoji is this \xF0\x9F\x98\x80?\n"     // 27
    "+ grin\n- frown\n"                              // 28-29
    "Q: A question with a long hint?\n"              // 30
    "H: " +
    std::string(130, 'x') +
    "\n"              // 31
    "+ yes\n- no\n";  // 32-33

}  // namespace

TEST(UserErrors, AllReportedAtOnceWithPlacesAndNoOutputLeft) {
  bl_test::TempDir dir;
  Diagnostics diags;
  EXPECT_FALSE(bldc_test::Compile(dir,
                                  {{"quiz.blq", kMistakes},
                                   {"more.csv",
                                    "subject,question,answer,wrong1\n"
                                    ",Who has no subject?,Nobody,Somebody\n"}},
                                  diags));
  struct Case {
    const char* file;
    int line;
    const char* fragment;
  } cases[] = {
      {"quiz.blq", 3, "bad humor rule: a rule begins with the name of a comment or list"},
      {"quiz.blq", 4, "bad humor rule: unknown variable @foo"},
      {"quiz.blq", 5, "bad humor rule: 1 value is left over"},
      {"quiz.blq", 6, "SADD"},
      {"quiz.blq", 8, "no right answer"},
      {"quiz.blq", 11, "9 answers"},
      {"quiz.blq", 24, "duplicate question"},
      {"quiz.blq", 27, "cannot show"},
      {"quiz.blq", 31, "the hint has a word"},
      {"more.csv", 2, "no subject"},
  };
  for (const Case& c : cases)
    EXPECT_TRUE(Reported(diags, c.file, c.line, c.fragment))
        << c.file << ":" << c.line << " " << c.fragment;
  // The count must equal the number of cases, so no mistake is reported twice and no line meant to
  // pass is reported at all.
  EXPECT_EQ(diags.ErrorCount(), static_cast<int>(std::size(cases)));
  // Only the two inputs remain, so the failed compile left neither a database nor any working file
  // in the directory.
  EXPECT_EQ(FilesIn(dir.path()), (std::set<std::string>{"quiz.blq", "more.csv"}));
}

// Every fault the game's humor compiler can find has its own wording for
// the author, whatever the game's message says: a fault added to the game
// without one fails here.
TEST(UserErrors, EveryHumorFaultHasItsOwnWordingForAuthors) {
  std::set<std::string> wordings;
  // Starts at 1, so fault value 0 is never asked for a wording. The variable and valuesLeft are
  // filled so wordings that quote them have something to show.
  for (int f = 1; f < HumorFaultCount; ++f) {
    HumorError error;
    error.fault = static_cast<HumorFault>(f);
    error.message = "the game's message";
    error.variable = "foo";
    error.valuesLeft = 2;
    const std::string wording = HumorErrorForAuthor(error);
    EXPECT_FALSE(wording.empty()) << "fault " << f;
    EXPECT_EQ(wording.find("the game's message"), std::string::npos) << "fault " << f;
    wordings.insert(wording);
  }
  // One distinct wording per checked fault: two faults sharing a text shrink the set and fail.
  EXPECT_EQ(wordings.size(), static_cast<std::size_t>(HumorFaultCount - 1));
}

// Every row has its own subject, 32 in all, and that is reported once as a whole, not row by row.
TEST(UserErrors, TooManySubjectsSaysHowToMerge) {
  std::string csv = "subject,question,answer,wrong1\n";
  for (int i = 0; i < 32; ++i)
    csv += "Trivia: Topic " + std::to_string(i) + ",Question number " + std::to_string(i) +
           "?,Yes,No\n";
  bl_test::TempDir dir;
  Diagnostics diags;
  EXPECT_FALSE(bldc_test::Compile(dir, {{"many.csv", csv}}, diags));
  ASSERT_EQ(diags.ErrorCount(), 1);
  EXPECT_NE(diags.All()[0].message.find("32 subjects"), std::string::npos);
  EXPECT_NE(diags.All()[0].message.find("-m"), std::string::npos);

  Diagnostics merged;
  CheckOptions merge;
  // Topic 1 and Topics 10 to 19 match both patterns and the rest match only the second. The count
  // of two subjects below shows that the rows matching both went to "Ones".
  merge.subjectMap = {{"Trivia: Topic 1*", "Ones"}, {"Trivia: *", "Trivia"}};
  ASSERT_TRUE(bldc_test::Compile(dir, {{"many.csv", csv}}, merged, nullptr, merge));
  bldc_test::OpenDatabase open(dir.path() + "/OUT");
  EXPECT_EQ(SubjectCount, 2);
}
