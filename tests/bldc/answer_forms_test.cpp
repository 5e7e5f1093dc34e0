// Accepted forms: the author's, from each kind of source, and those bldc
// derives for a right answer, none of which may take a wrong answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/answer.h"
#include "tests/bldc/bldc_test_util.h"
#include "tools/bldc/check/answer_forms.h"

namespace {

using Forms = std::vector<std::string>;

// Reads question NUMBER from the open database. alsoAccepted packs alsoCount strings, each ended
// by a NUL, so the loop steps over each text and its terminator. Example: "Darwin", NUL, "C.
// Darwin", NUL with count 2 gives {"Darwin", "C. Darwin"}. A null pointer gives none.
Forms FormsOf(int number) {
  QuestionPtr q(DB_ReadQuestion(number));
  Forms forms;
  const char* form = q->alsoAccepted;
  for (int f = 0; form && f < q->alsoCount; ++f, form += std::string(form).size() + 1)
    forms.emplace_back(form);
  return forms;
}

// Holds the results of one compile. The temporary folder lives as long as the object, so the
// output can still be opened after the compile.
struct Compiled {
  bl_test::TempDir dir;
  Diagnostics diags;
  CompileStats stats;
  bool ok = false;
};

void CompileInto(Compiled& run, const std::vector<std::pair<std::string, std::string>>& files,
                 bool derive) {
  // The four filler words are written beside the sources for every compile, the same list the
  // derived-forms test loads.
  run.dir.WriteFile("ADVELIM.TXT", bldc_test::AsBytes("the\na\nan\nof\n"));
  CompileRequest request;
  request.output = run.dir.path() + "/OUT.BLD";
  // With lint rules off, the diagnostics hold no lint warnings.
  request.lint = LintRuleSet::None();
  request.deriveForms = derive;
  for (const auto& [name, content] : files)
    request.inputs.push_back(run.dir.WriteFile(name, bldc_test::AsBytes(content)));
  run.ok = CompileFiles(request, run.diags, &run.stats);
}

// Joins the diagnostics as "file:line: message" lines with the folder cut off. When the path has
// no slash, rfind gives npos, and npos + 1 wraps to 0, which keeps the whole name.
std::string Warnings(const Diagnostics& diags) {
  std::string all;
  for (const Diagnostic& d : diags.All())
    all += d.file.substr(d.file.rfind('/') + 1) + ":" + std::to_string(d.line) + ": " + d.message +
           "\n";
  return all;
}

}  // namespace

TEST(AcceptedForms, EachSourceFormatCarriesTheAuthorsForms) {
  const std::string blq =
      "subject: Science\n"
      "Q: Which scientist sailed on HMS Beagle?\n"
      "- Mendel\n"
      "+ Charles Darwin\n"
      "also: Darwin | C. Darwin\n"
      "also: Mendel\n"  // would accept a wrong answer: left out
      "- Lamarck\n"
      "Q: Which is the largest ocean?\n"
      "+ Pacific\n"
      "- Atlantic\n";
  const std::string csv =
      "subject,question,answer,Also Accept,wrong1\n"
      "Space,Which planet is red?,Mars,The red planet|  |Planet Mars,Venus\n";
  const std::string json =
      "[{\"category\":\"Space\",\"question\":\"Which star is "
      "nearest?\",\"correct_answer\":\"Proxima Centauri\","
      "\"incorrect_answers\":[\"Sirius\"],\"also_accept\":[\"Proxima\"]}]";
  // Both runs compile the same three files. Only question 1, the Pacific one with no author forms,
  // changes between them.
  for (bool derive : {false, true}) {
    SCOPED_TRACE(derive ? "derived forms too" : "the author's forms alone");
    Compiled run;
    CompileInto(run, {{"a.blq", blq}, {"b.csv", csv}, {"c.json", json}}, derive);
    ASSERT_TRUE(run.ok) << Warnings(run.diags);
    // The Mendel form is reported at its own line, 6 of a.blq, and it is the only diagnostic in
    // either run.
    EXPECT_EQ(Warnings(run.diags),
              "a.blq:6: the accepted form \"Mendel\" would also accept the wrong answer "
              "\"Mendel\"; it is left out\n");
    // Questions are numbered in input order: 0 and 1 from a.blq, 2 from b.csv, 3 from c.json.
    bldc_test::OpenDatabase open(run.dir.path() + "/OUT");
    EXPECT_EQ(FormsOf(0), (Forms{"Darwin", "C. Darwin"}));
    EXPECT_EQ(FormsOf(1), derive ? Forms{"Pacific Ocean"} : Forms{});
    // The blank cell between the bars yields no form.
    EXPECT_EQ(FormsOf(2), (Forms{"The red planet", "Planet Mars"}));
    EXPECT_EQ(FormsOf(3), Forms{"Proxima"});
    // Five author forms are kept: two from a.blq, two from b.csv and one from c.json. Mendel is
    // the one dropped.
    EXPECT_EQ(run.stats.forms.authors, 5u);
    EXPECT_EQ(run.stats.forms.authorDropped, 1u);
  }
}

TEST(AcceptedForms, ADatabaseWithoutFormsIsAsBefore) {
  Compiled run;
  CompileInto(run, {{"a.blq", "subject: S\nQ: What is two and two?\n+ 4\n- 5\n"}}, true);
  ASSERT_TRUE(run.ok) << Warnings(run.diags);
  bldc_test::OpenDatabase open(run.dir.path() + "/OUT");
  // When no question has an accepted form, the _A00 resource is absent, which Resource shows as
  // "<missing>".
  EXPECT_EQ(bldc_test::Resource("_A00"), "<missing>");
  EXPECT_EQ(FormsOf(0), Forms{});
}

// What bldc derives, judged with the filler words THE, A, AN and OF.
TEST(AcceptedForms, DerivedFormsAreTheOnesPlayersType) {
  bl_test::TempDir dir;
  // Loads the filler words the cases are judged with. ClearElimination at the end removes them
  // again for later tests.
  ReadEliminationFile(dir.WriteFile("ADVELIM.TXT", bldc_test::AsBytes("the\na\nan\nof\n")).c_str());
  // Each case is one question with its wrong answers first and the right one last, plus the exact
  // forms expected, in order. Example: three answers that all end in Flax share "Flax" with a
  // wrong answer, so no surname form is expected.
  struct Case {
    const char* question;
    const char* hint;
    std::vector<std::string> answers;  // the right one last
    Forms forms;
  } cases[] = {
      // A person's surname, unless a wrong answer shares it; the title
      // a name opens with may be left out.
      {"Which scientist developed the theory of evolution?",
       "",
       {"Gregor Mendel", "Charles Darwin"},
       {"Darwin"}},
      {"Who painted The Starry Night?",
       "",
       {"Paul Gauguin", "Vincent van Gogh"},
       {"van Gogh", "Gogh"}},
      {"Who won the race?", "", {"Kate Flax", "Rachel Flax", "Jack Flax"}, {}},
      {"Who reigned longest?", "", {"Queen Anne", "Queen Victoria"}, {"Victoria"}},
      {"Who wrote Hamlet?", "", {"Marlowe", "William Shakespeare Jr."}, {"Shakespeare"}},
      {"Who was king in 1540?", "", {"Edward VI", "Henry VIII"}, {}},
      // The full name that the question or hint gives.
      {"Which scientist discovered radium?",
       "Marie Curie shared the prize with Pierre.",
       {"Bohr", "Curie"},
       {"Marie Curie"}},
      // A name with or without its generic word.
      {"Which is the largest ocean on Earth?", "", {"Atlantic", "Pacific"}, {"Pacific Ocean"}},
      {"Which lake is the deepest?", "", {"Superior", "Baikal"}, {"Lake Baikal"}},
      {"Which vitamin does sunlight make?", "", {"C", "D"}, {"Vitamin D"}},
      {"Which revolution began in 1789?", "", {"Russian", "French"}, {"French Revolution"}},
      {"Which mountain range crosses Chile?", "", {"Alps", "Andes"}, {"Andes Mountains"}},
      {"Which is the highest mountain in the Alps?", "", {"Eiger", "Mont Blanc"}, {}},
      {"Which water is saltiest?", "", {"Lake Baikal", "Dead Sea"}, {}},
      {"Where is the deepest trench?", "", {"Atlantic Ocean", "Pacific Ocean"}, {"Pacific"}},
      {"Where is Olkhon?", "", {"Lake Ladoga", "Lake Baikal"}, {"Baikal"}},
      {"Which conflict followed 1945?", "", {"Korean War", "Cold War"}, {}},
      {"The Danube flows into which sea?", "", {"Red", "Black"}, {"Black Sea"}},
      {"In which country did the Industrial Revolution begin?", "", {"France", "Britain"}, {}},
      // Singular and plural of a common noun.
      {"Which animal hunts by echo?", "", {"The owl", "The bat"}, {"bats"}},
      {"What grows in a pod?", "", {"The beans", "The peas"}, {"pea"}},
      {"Which organ makes insulin?", "", {"The liver", "The pancreas"}, {}},
      {"What grows on these trees?", "An apple a day ...", {"Pears", "Apples"}, {"Apple"}},
      {"What grows on these trees?", "", {"Pears", "Apples"}, {}},  // no sign it is not a name
      // What stands before brackets, and a short name inside them.
      {"What was the city called?", "", {"Nanking", "Peking (Beijing)"}, {"Peking", "Beijing"}},
      {"What is the capital?",
       "",
       {"Plot", "Geelur (also known by a much longer name)"},
       {"Geelur"}},
      {"What is the capital?",
       "",
       {"Plot", "Amam (also known by a much longer name)"},
       {"Amam"}},  // AN by sound
      // None may take a wrong answer.
      {"Which animal sleeps upside down?", "", {"Bats", "The bat"}, {}},
      {"Who sang it?", "", {"Smith", "John Smith"}, {}},
  };
  // Each case starts from a fresh database, corpus and diagnostics, so no case sees another's
  // forms.
  for (const Case& c : cases) {
    CheckedDatabase db;
    CheckedQuestion q;
    q.question = c.question;
    q.hint = c.hint;
    // hasHint follows from the text, so a case with an empty hint is treated as having none.
    q.hasHint = !q.hint.empty();
    q.answers = c.answers;
    db.questions.push_back(q);
    // The corpus gets one default entry, as many as db.questions holds.
    Corpus corpus;
    corpus.questions.push_back({});
    Diagnostics diags;
    JudgedTexts judged;
    // Passing true asks SettleForms to derive forms. What it settles lands in
    // db.questions[0].forms.
    SettleForms(db, corpus, true, diags, judged);
    EXPECT_EQ(db.questions[0].forms, c.forms) << c.question << " / " << c.answers.back();
    // Every derived form is also tried against each wrong answer with the game's own matcher. The
    // condition a + 1 < size stops before the last, right answer, so {"Gregor Mendel", "Charles
    // Darwin"} checks only Gregor Mendel.
    for (const std::string& form : db.questions[0].forms)
      for (std::size_t a = 0; a + 1 < c.answers.size(); ++a)
        EXPECT_FALSE(AnswerMatches(form.c_str(), c.answers[a].c_str())) << form;
  }
  ClearElimination();
}
