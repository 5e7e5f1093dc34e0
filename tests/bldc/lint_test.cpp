// The lint: one small source per rule, with the warning it must give (or
// must not give), judged with a short elimination list beside the output
// as the game would find it.
#include <gtest/gtest.h>

#include <cctype>

#include "tests/bldc/bldc_test_util.h"

namespace {

// Everything one compile leaves behind. ok stays false unless CompileFiles returns true.
struct LintRun {
  Diagnostics diags;
  CompileStats stats;
  bool ok = false;
};

LintRun CompileLinted(const std::string& source, bool lint = true, bool skipInvalid = false,
                      bool derive = true) {
  bl_test::TempDir dir;
  // The elimination list is written before CompileFiles runs, so it is already beside the output
  // path when the compile looks for it.
  dir.WriteFile("ADVELIM.TXT", bldc_test::AsBytes("the\na\nan\nof\n"));
  CompileRequest request;
  request.output = dir.path() + "/OUT.BLD";
  request.inputs.push_back(
      dir.WriteFile("quiz.blq", bldc_test::AsBytes("subject: Things\n" + source)));
  // A default-constructed LintRuleSet is used when lint is on; LintRuleSet::None() turns every
  // rule off.
  request.lint = lint ? LintRuleSet() : LintRuleSet::None();
  request.skipInvalid = skipInvalid;
  request.deriveForms = derive;
  LintRun run;
  run.ok = CompileFiles(request, run.diags, &run.stats);
  return run;
}

// A warning as the author reads it: "[rule] message" for the lint's.
std::string Text(const Diagnostic& d) {
  // Only lint diagnostics get the "[kind] " prefix. The tests search for that bracketed tag to
  // tell one rule's warnings from another's.
  return (d.lint ? "[" + std::string(d.kind) + "] " : "") + d.message;
}

// Joins warnings only, leaving out errors, one per line as "line: text", for example "4:
// [number-unit] ...". The result is both the failure output and the string the tests search.
std::string Warnings(const Diagnostics& diags) {
  std::string all;
  for (const Diagnostic& d : diags.All())
    if (d.warning) all += std::to_string(d.line) + ": " + Text(d) + "\n";
  return all;
}

struct LintCase {
  const char* name;
  const char* source;  // after "subject: Things" on line 1
  // The empty string means no warning of any kind may appear. "!x" means no warning tagged [x] may
  // appear, though others may. Any other value means one warning of that rule must appear at line,
  // holding fragment.
  const char* rule;    // "" when no warning is expected; "!rule" when none of that rule
  int line;
  const char* fragment;
  // false turns off deriveForms, so only forms written with "also:" are accepted. The surname
  // cases that expect hard-to-type set it, so that a derived surname does not hide the warning.
  bool derive = true;  // false: only the author's forms are accepted
};

const LintCase kCases[] = {
    {"a person's surname, no forms derived",
     "Q: Who was shot outside the Dakota in 1980?\n- Paul McCartney\n"
     "+ John Lennon\n",
     "hard-to-type", 4,
     "types \"Lennon\" is told it is wrong; if players say it that way, accept it with \"also: "
     "Lennon\"",
     false},
    {"a name where no person is asked for",
     "Q: Which city is the capital of Argentina?\n- Santa Fe\n"
     "+ Buenos Aires\n",
     "", 0, "", false},
    {"a person not asked for as one",
     "Q: Which Beatle was shot in 1980?\n- Paul McCartney\n+ John Lennon\n", "", 0, "", false},
    {"surname accepted as a derived form",
     "Q: Who painted the Mona Lisa?\n- Raphael\n+ Leonardo da Vinci\n", "", 0, ""},
    {"surname accepted as the author's form",
     "Q: Who was shot outside the Dakota in 1980?\n- Paul McCartney\n"
     "+ John Lennon\nalso: Lennon\n",
     "", 0, "", false},
    {"surname shared by wrong answers",
     "Q: Who won the race?\n- Kate Flax\n- Rachel Flax\n+ Jack Flax\n", "", 0, "", false},
    {"ocean after its name",
     "Q: Which is the largest ocean?\n- The Indian Ocean\n+ The Pacific Ocean\n", "", 0, ""},
    {"a title", "Q: Which novel begins in 1775?\n- Bleak House\n+ A Tale of Two Cities\n", "", 0,
     ""},
    {"an everyday last word",
     "Q: What is our galaxy called?\n- Andromeda\nH: Think of the way home.\n"
     "+ The Milky Way\n",
     "", 0, ""},
    {"a name in a question played with its answers shown",
     "Q: Who of these was shot in 1980?\n- Paul McCartney\n+ John Lennon\n", "", 0, "", false},
    {"a measure in a question played with its answers shown",
     "Q: Which of the following is the length of a marathon?\n- 36 km\n+ 42 km\n", "", 0, ""},
    {"long description", "Q: What is a shooting star?\n- A comet\n+ A rock burning up in the air\n",
     "", 0, ""},
    {"filler words do not count", "Q: Which river flows through Cairo?\n- The Amazon\n+ The Nile\n",
     "", 0, ""},
    {"number with its unit", "Q: How long is a marathon?\n- 36 km\n+ 42 km\n", "number-unit", 4,
     "\"42 km\" is a number with its unit of measure"},
    {"unit stuck to the number", "Q: How long is a marathon?\n- 36km\n+ 42km\n", "number-unit", 4,
     "42km"},
    {"units of a speed", "Q: How fast is a cheetah?\n- 40 mph\n+ 70 miles per hour\n",
     "number-unit", 4, "70 miles per hour"},
    {"two units", "Q: How tall was he?\n- 6 feet\n+ 5 feet 11 inches\n", "number-unit", 4,
     "5 feet 11 inches"},
    {"a title that starts with a number",
     "Q: Which film did John Singleton make in 2005?\n- Boyz n the Hood\n"
     "+ Four Brothers\n",
     "!number-unit", 0, ""},
    {"a title with a unit in it",
     "Q: Which film starred Brad Pitt as Heinrich Harrer?\n- Troy\n"
     "+ Seven Years in Tibet\n",
     "!number-unit", 0, ""},
    {"a sentence that starts with a number",
     "Q: What happened at the end?\n- Nobody came\n"
     "+ One of them stayed\n",
     "!number-unit", 0, ""},
    {"a decade", "Q: When did punk rock begin?\n- 1950s\n+ 1970s\n", "", 0, ""},
    {"a bare number", "Q: When did Columbus reach the Americas?\n- 1498\n+ 1492\n", "", 0, ""},
    {"a number in words", "Q: How many years make a century?\n- Fifty\n+ One hundred\n", "", 0, ""},
    {"an ordinal", "Q: Which amendment abolished slavery?\n- 14th\n+ 13th\n", "", 0, ""},
    {"hint names the answer",
     "Q: What is the capital of Australia?\nH: Canberra was built as a compromise.\n"
     "- Sydney\n+ Canberra\n",
     "gives-away", 3, "the hint contains the right answer \"Canberra\""},
    {"hint names it in the plural",
     "Q: Which animal lives in a sett?\nH: Badgers dig them.\n- Fox\n+ Badger\n", "gives-away", 3,
     "hint"},
    {"reference names the answer",
     "Q: Which flower is the symbol of the Netherlands?\nR: See: Tulip mania\n"
     "- The rose\n+ The tulip\n",
     "gives-away", 3, "the reference contains"},
    {"hint that only leads",
     "Q: What is the capital of Australia?\nH: It was built as a compromise.\n"
     "- Sydney\n+ Canberra\n",
     "", 0, ""},
    {"wrong answer that sounds the same",
     "Q: Which dog first orbited the Earth?\n- Lassie\n+ Laika\n", "same-as-right", 3,
     "\"Lassie\" reads the same to the judge"},
    {"answer named by a question on the same topic",
     "Q: What is the capital city of Turkey?\n- Izmir\n+ Ankara\n"
     "Q: Which country has Ankara as its capital city?\n- Greece\n+ Turkey\n",
     "answered-elsewhere", 2, "named by the question at "},
    {"answer named in passing",
     "Q: What is the capital city of Turkey?\n- Izmir\n+ Ankara\n"
     "Q: Which river flows past the capital, Ankara?\n- Nile\n+ Sakarya\n",
     "", 0, ""},
    {"a kept warning",
     "Q: Who was shot outside the Dakota in 1980?\n- Paul McCartney\n+ John Lennon\n"
     "lint-ok: hard-to-type players type the whole name\n",
     "", 0, "", false},
    {"a reason kept for nothing",
     "Q: Which river flows through Cairo?\n- The Amazon\n+ The Nile\n"
     "lint-ok: hard-to-type no longer needed\n",
     "lint-ok", 5, "keeps no warning here any more"},
    {"an unknown rule",
     "Q: Which river flows through Cairo?\n- The Amazon\n+ The Nile\n"
     "lint-ok: too-easy everyone knows it\n",
     "lint-ok", 5, "names no rule \"too-easy\""},
    {"a rule without a reason",
     "Q: Who was shot outside the Dakota in 1980?\n- Paul McCartney\n+ John Lennon\n"
     "lint-ok: hard-to-type\n",
     "lint-ok", 5, "needs a reason", false},
};

// Lets gtest print a case by its name instead of dumping its bytes in failure messages.
void PrintTo(const LintCase& c, std::ostream* out) { *out << c.name; }

class LintRules : public ::testing::TestWithParam<LintCase> {};

TEST_P(LintRules, WarnAsTheRuleSays) {
  const LintCase& c = GetParam();
  // Lint is always on and skipInvalid always off, so every row of a case is kept and linted.
  LintRun run = CompileLinted(c.source, true, false, c.derive);
  // Every case must compile, because lint warnings never make a compile fail.
  ASSERT_TRUE(run.ok) << Warnings(run.diags);
  const std::string warnings = Warnings(run.diags);
  if (*c.rule == '\0') {
    EXPECT_EQ(warnings, "");
    return;
  }
  // c.rule + 1 skips the '!' so that only the rule name goes between the brackets.
  if (*c.rule == '!') {
    EXPECT_EQ(warnings.find("[" + std::string(c.rule + 1) + "]"), std::string::npos) << warnings;
    return;
  }
  // "lint-ok" is looked for as plain text; every other rule is looked for as its "[rule]" tag.
  const std::string tag =
      std::string(c.rule) == "lint-ok" ? "lint-ok" : "[" + std::string(c.rule) + "]";
  bool found = false;
  // A single warning must match the line, the tag and the fragment together. Matches spread over
  // different warnings do not count, and once found turns true it stays true.
  for (const Diagnostic& d : run.diags.All())
    found = found || (d.warning && d.line == c.line && Text(d).find(tag) != std::string::npos &&
                      Text(d).find(c.fragment) != std::string::npos);
  EXPECT_TRUE(found) << warnings;
}

// Builds each test name from the case name by turning every non-alphanumeric character into '_'.
// For example, "a person's surname, no forms derived" becomes
// "a_person_s_surname__no_forms_derived".
INSTANTIATE_TEST_SUITE_P(Table, LintRules, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LintCase>& info) {
                           std::string name;
                           for (const char* p = info.param.name; *p; ++p)
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return name;
                         });

TEST(Lint, EachWarningNamesItsFixAndTheSummaryCountsThem) {
  // Three questions with derived forms off. The first gives hard-to-type for "Lennon". The
  // second's hard-to-type is kept by its lint-ok line. The third gives number-unit.
  LintRun run = CompileLinted(
      "Q: Who was shot outside the Dakota in 1980?\n- Paul McCartney\n+ John Lennon\n"
      "Q: Who wrote Yesterday?\n- John Lennon\n+ Paul McCartney\n"
      "lint-ok: hard-to-type players know him by his full name\n"
      "Q: How long is a marathon?\n- 36 km\n+ 42 km\n",
      true, false, false);
  ASSERT_TRUE(run.ok);
  // The kept warning is counted in Kept but not in Shown, so two are shown and one is kept.
  ASSERT_EQ(run.stats.lint.Shown(), 2u) << Warnings(run.diags);
  EXPECT_EQ(run.stats.lint.Kept(), 1u);
  EXPECT_EQ(run.stats.lint.Summary(),
            "2 lint warnings (hard-to-type 1, number-unit 1); 1 kept with a reason");
  // Every diagnostic here is a lint diagnostic naming quiz.blq, so the source gives rise to
  // nothing else.
  for (const Diagnostic& d : run.diags.All()) {
    EXPECT_NE(d.file.find("quiz.blq"), std::string::npos);
    EXPECT_TRUE(d.lint) << d.message;
  }
  // The number-unit warning carries its suggestion of what to change.
  EXPECT_NE(Warnings(run.diags).find("store the number and name the unit in the question"),
            std::string::npos);
}

TEST(Lint, NoLintIsSilentAndNeverAnError) {
  // The hint names the right answer, and a wrong answer nearly repeats it. With lint off nothing
  // is said; with lint on the warnings appear, yet the compile still succeeds without errors.
  const char* unfair =
      "Q: What is the capital of Australia?\nH: Canberra, of course.\n- Canberra city\n+ "
      "Canberra\n";
  LintRun quiet = CompileLinted(unfair, false);
  EXPECT_TRUE(quiet.ok);
  EXPECT_EQ(Warnings(quiet.diags), "");
  LintRun loud = CompileLinted(unfair);
  EXPECT_TRUE(loud.ok) << "a lint warning never stops the database being written";
  EXPECT_FALSE(loud.diags.HasErrors());
  EXPECT_NE(Warnings(loud.diags), "");
}

// A row left out under --skip-invalid is not in the database: the lint
// neither warns of it nor lets it "answer" a question that is kept.
TEST(Lint, SkippedRowsAreNotLinted) {
  // capitals has no third answer of its own. Adding "- Canberra" makes the right answer a wrong
  // one too, so skipInvalid drops the row and its telling hint is never linted. Adding "- Perth"
  // keeps the row, and the same hint is then warned of. The canada question keeps at least one
  // question in the database either way.
  const std::string capitals =
      "Q: What is the capital of Australia?\nH: Canberra, of course.\n+ Canberra\n- Sydney\n";
  const std::string canada = "Q: Which city is the capital of Canada?\n+ Ottawa\n- Toronto\n";
  LintRun skipped = CompileLinted(capitals + "- Canberra\n" + canada, true, true);
  ASSERT_TRUE(skipped.ok);
  ASSERT_EQ(skipped.diags.Skipped().size(), 1u);  // the right answer given as a wrong one too
  EXPECT_EQ(Warnings(skipped.diags), "");
  LintRun kept = CompileLinted(capitals + "- Perth\n" + canada, true, true);
  EXPECT_NE(Warnings(kept.diags).find("gives-away"), std::string::npos)
      << "the same question, kept, is warned of";
}

// An answer named by many questions: the one that is about the same thing
// is found however far down the list of mentions it comes.
TEST(Lint, AnsweredElsewhereFindsTheQuestionOnTheSameTopicAmongManyMentions) {
  std::string source = "Q: What is the capital city of Turkey?\n- Izmir\n+ Ankara\n";
  for (int year = 1910; year <= 1960; year += 10)
    source += "Q: How many bridges did Ankara have in " + std::to_string(year) + "?\n- 3\n+ 4\n";
  source += "Q: Which country has Ankara as its capital city?\n- Greece\n+ Turkey\n";  // line 23
  LintRun run = CompileLinted(source);
  ASSERT_TRUE(run.ok);
  EXPECT_NE(Warnings(run.diags).find(
                "2: [answered-elsewhere] the right answer \"Ankara\" is named by the "
                "question at "),
            std::string::npos)
      << Warnings(run.diags);
  EXPECT_NE(Warnings(run.diags).find("quiz.blq:23 ("), std::string::npos) << Warnings(run.diags);
}

// Naming an answer gives it away only where the other question is about
// the same thing: it shares a word of few questions (a name, a title), or
// the two name each other's answers. Common words shared by chance, true or
// false, and everyday answers give nothing away.
TEST(Lint, AnsweredElsewhereOnlyWhereTheOtherQuestionTellsIt) {
  // Words of many questions: "capital", "city", "museum", "blue".
  std::string common;
  // Twelve filler questions make "capital", "city", "museum" and "blue" words of many questions,
  // each with its own answers X and Y.
  for (int i = 0; i < 12; ++i)
    common += "Q: Which capital city has the blue museum number " + std::to_string(100 + i) +
              "?\n- X" + std::to_string(i) + "\n+ Y" + std::to_string(i) + "\n";
  struct Case {
    const char* source;
    bool warned;
  } cases[] = {
      {"Q: Who painted the Mona Lisa?\n- Raphael\n+ Leonardo\n"
       "Q: Leonardo's Mona Lisa hangs in which museum?\n- Prado\n+ Louvre\n",
       true},
      {"Q: What is the capital city of Turkey?\n- Izmir\n+ Ankara\n"
       "Q: Which country has Ankara as its capital city?\n- Greece\n+ Turkey\n",
       true},
      {"Q: What is the capital city of Turkey?\n- Izmir\n+ Ankara\n"
       "Q: Which museum stands in the capital city, Ankara?\n- Prado\n+ Anitkabir\n",
       false},
      {"Q: True or false: the Sun is a star of the Milky Way.\n- False\n+ True\n"
       "Q: True or false: the Milky Way star Sirius is the brightest.\n- False\n+ True\n",
       false},
      {"Q: Which colour is the desert sky of the Sahara?\n- Green\n+ Blue\n"
       "Q: Is the Sahara desert sky blue or green?\n- Green\n+ Yes\n",
       false},
  };
  // The filler goes before each case, so only the presence of the tag is checked, not its line.
  // The Mona Lisa pair shares rare words, and the Turkey pair names each other's answers, so both
  // are warned of. Ankara named in passing, true/false answers, and "Blue" amid common words are
  // not.
  for (const Case& c : cases) {
    LintRun run = CompileLinted(common + c.source);
    ASSERT_TRUE(run.ok) << c.source;
    EXPECT_EQ(Warnings(run.diags).find("[answered-elsewhere]") != std::string::npos, c.warned)
        << c.source << "\n"
        << Warnings(run.diags);
  }
}

}  // namespace

// An author keeps a warning he has weighed, with its reason, in whatever
// format he writes: a line, a column, a member.
TEST(Lint, EachFormatKeepsAWarningWithItsReason) {
  // The kept reason starts with the rule name it keeps, followed by the author's reason.
  const char* reason = "number-unit the distance is asked with its unit";
  struct Case {
    const char* file;
    std::string source;
  } cases[] = {
      {"quiz.blq",
       std::string("subject: Sport\nQ: How long is a marathon?\n- 36 km\n+ 42 km\nlint-ok: ") +
           reason + "\n"},
      {"quiz.csv",
       std::string(
           "subject,question,answer,wrong1,lint-ok\nSport,How long is a marathon?,42 km,36 km,") +
           reason + "\n"},
      {"quiz.tsv",
       std::string("Lint-OK\tsubject\tquestion\tanswer\twrong1\n") + reason +
           "; gives-away not given away\tSport\tHow long is a marathon?\t42 km\t36 km\n"},
      {"quiz.json",
       std::string(R"([{"category": "Sport", "question": "How long is a marathon?", )"
                   R"("correct_answer": "42 km", "incorrect_answers": ["36 km"], "lint_ok": [")") +
           reason + "\"]}]"},
  };
  // The same marathon question is kept in four formats: a "lint-ok:" line in .blq, a "lint-ok"
  // column in CSV, a "Lint-OK" header in TSV holding two reasons joined by "; ", and a "lint_ok"
  // array member in JSON.
  for (const Case& c : cases) {
    bl_test::TempDir dir;
    Diagnostics diags;
    CompileStats stats;
    // The helper takes (file name, contents) pairs and reports success as CompileFiles does.
    ASSERT_TRUE(bldc_test::Compile(dir, {{c.file, c.source}}, diags, &stats)) << c.file;
    // The number-unit warning must be counted as kept in every format and never shown.
    EXPECT_EQ(stats.lint.Shown(), 0u) << c.file << "\n" << Warnings(diags);
    EXPECT_EQ(stats.lint.Kept(), 1u) << c.file;
  }
}
