/*
 * Runs the lint over a checked database and reports what it found. LintCorpus loads the
 * elimination list, hands RunRules either the caller's JudgedTexts or a local one, then tallies
 * each question's play mark and unloads the list. RunRules builds one LintFacts for the whole
 * corpus and, for each question in turn, brackets the enabled steps of kLintRules between noting
 * and checking that question's lint-ok lines. kRuleNames, indexed by the LintRule value, serves
 * name lookup, spec parsing and the summaries.
 */
#include "tools/bldc/check/lint.h"

#include <unistd.h>

#include <algorithm>
#include <string>
#include <utility>

#include "db/extras_format.h"
#include "game/answer.h"
#include "lib/data_files.h"
#include "lib/memory.h"
#include "tools/bldc/check/judged_texts.h"
#include "tools/bldc/check/lint/rules.h"

namespace {

// Kept in the order of the LintRule enumerators, since LintRuleName and LintRuleByName convert
// between the two by index alone.
constexpr const char* kRuleNames[kLintRuleCount] = {"hard-to-type", "gives-away", "same-as-right",
                                                    "answered-elsewhere", "number-unit"};

// Every rule that is on, for each question in database order, between the
// reading and the check of its lint-ok lines.
LintCounts RunRules(const Corpus& corpus, const CheckedDatabase& db, Diagnostics& diags,
                    const LintRuleSet& rules, JudgedTexts& judged) {
  using namespace bldc_lint;
  LintFacts facts(judged);
  facts.Prepare(corpus, db);
  // One slot per vocabulary word, starting at -1; a rule writes a question's index into the slots
  // of its words, and since no question has index -1, a fresh slot never counts as marked.
  facts.marks.assign(facts.vocabulary.Size(), -1);
  LintReport report(diags, rules);
  for (const Prepared& p : facts.questions) {
    // The waivers are noted before this question's steps and the unused ones asked for after them,
    // so only the steps run in between can use them.
    report.NoteWaivers(*p.source);
    // The short-circuit calls ReadTyped only when hard-to-type or number-unit is on; the steps
    // read the result from typedRead.
    facts.typedRead =
        (rules[LintRule::HardToType] || rules[LintRule::NumberUnit]) && facts.ReadTyped(p);
    for (const LintStep& step : kLintRules)
      if (rules[step.rule]) step.check(facts, report, p);
    report.UnusedWaivers(*p.source);
  }
  return report.Counts();
}

}  // namespace

const char* LintRuleName(LintRule rule) { return kRuleNames[static_cast<std::size_t>(rule)]; }

bool LintRuleByName(std::string_view name, LintRule& rule) {
  for (std::size_t r = 0; r < kLintRuleCount; ++r)
    if (name == kRuleNames[r]) {
      rule = static_cast<LintRule>(r);
      return true;
    }
  return false;
}

bool LintRuleSet::Any() const { return std::find(on.begin(), on.end(), true) != on.end(); }

bool ApplyLintSpec(std::string_view spec, LintRuleSet& rules, std::string& error) {
  bool ok = true;
  bldc_lint::ForEachPart(spec, ",", [&](std::string_view item) {
    bool on = true;
    if (item.front() == '-' || item.front() == '+') {
      on = item.front() == '+';
      item.remove_prefix(1);
    }
    LintRule rule;
    // "-all" turns every rule off, and "none", "+none" and "-none" all do too; "none,gives-away"
    // first clears every rule, then turns gives-away back on.
    if (item == "all" || (item == "none" && !on)) {
      rules.on.fill(on);
    } else if (item == "none") {
      rules.on.fill(false);
    } else if (LintRuleByName(item, rule)) {
      rules.on[static_cast<std::size_t>(rule)] = on;
    } else {
      std::string names;
      for (const char* n : kRuleNames) names += std::string(names.empty() ? "" : ", ") + n;
      error =
          "no lint rule \"" + std::string(item) + "\"; the rules are " + names + " (and all, none)";
      ok = false;
      return false;
    }
    return true;
  });
  return ok;
}

std::size_t LintCounts::Shown() const {
  std::size_t n = 0;
  for (std::size_t c : shown) n += c;
  return n;
}

std::size_t LintCounts::Kept() const {
  std::size_t n = 0;
  for (std::size_t c : kept) n += c;
  return n;
}

std::string LintCounts::Summary() const {
  const std::string choices = ChoicesShownSummary();
  // With no question played with its answers shown, the summary is the warnings text alone.
  return Warnings() + (choices.empty() ? "" : "; " + choices);
}

std::string LintCounts::Warnings() const {
  std::string text = std::to_string(Shown()) + " lint warning" + (Shown() == 1 ? "" : "s");
  std::string parts;
  for (std::size_t r = 0; r < kLintRuleCount; ++r)
    if (shown[r])
      parts +=
          std::string(parts.empty() ? "" : ", ") + kRuleNames[r] + " " + std::to_string(shown[r]);
  if (!parts.empty()) text += " (" + parts + ")";
  if (Kept()) text += "; " + std::to_string(Kept()) + " kept with a reason";
  return text;
}

std::string LintCounts::ChoicesShownSummary() const {
  std::string text;
  std::size_t questions = 0;
  for (std::size_t n : choicesShown) questions += n;
  if (questions) {
    text += std::to_string(questions) + " question" + (questions == 1 ? "" : "s") +
            " played with " + (questions == 1 ? "its" : "their") + " answers shown (";
    // All-of-them and none-of-them questions are counted under the one reason.
    const std::size_t byOthers =
        choicesShown[DB_PlayChoicesAllOfThem] + choicesShown[DB_PlayChoicesNoneOfThem];
    const std::pair<std::size_t, const char*> reasons[] = {
        {choicesShown[DB_PlayChoicesReferredTo], "refer to their choices"},
        {byOthers, "answer for the others"},
        {choicesShown[DB_PlayChoicesTooLong], "too long to type"}};
    bool first = true;
    for (const auto& [count, reason] : reasons) {
      if (!count) continue;
      text += std::string(first ? "" : ", ") + std::to_string(count) + " " + reason;
      first = false;
    }
    text += ")";
  }
  return text;
}

LintCounts LintCorpus(const Corpus& corpus, const CheckedDatabase& db,
                      const std::string& eliminationFile, Diagnostics& diags,
                      const LintRuleSet& rules, JudgedTexts* judged) {
  // The game's heap budget counts what the compiler holds as well; the
  // list only needs its own few bytes of it.
  const long budget = LB_HeapBudget();
  // The budget is raised by what is already in use, so reading the list gets the whole budget on
  // top of what the compiler holds; it is put back right after.
  LB_SetHeapBudget(LB_HeapInUse() + budget);
  ReadEliminationFile(eliminationFile.c_str());
  LB_SetHeapBudget(budget);
  JudgedTexts own;
  LintCounts counts = RunRules(corpus, db, diags, rules, judged ? *judged : own);
  for (const CheckedQuestion& q : db.questions)
    if (q.playMark < counts.choicesShown.size()) ++counts.choicesShown[q.playMark];
  // Cleared so that ChoicesShownSummary, which sums every slot, leaves these questions out.
  counts.choicesShown[DB_PlayAsLevel] = 0;
  ClearElimination();
  return counts;
}

std::string LintEliminationFile(const std::string& output) {
  std::size_t slash = output.find_last_of('/');
  std::string beside =
      (slash == std::string::npos ? std::string() : output.substr(0, slash + 1)) + "ADVELIM.TXT";
  // The file beside the output wins when it can be read.
  if (access(beside.c_str(), R_OK) == 0) return beside;
  // Then where the game looks: here, $BL_DATA, the user's and the installed
  // data folders; last the list of the source tree bldc was built from.
  std::string found = LB_FindDataFile("ADVELIM.TXT");
  // When neither can be read, the source-tree path is returned without checking it, and without
  // that macro the unreadable path found is returned as is.
  if (access(found.c_str(), R_OK) == 0) return found;
#ifdef BL_SOURCE_DATA_DIR
  return std::string(BL_SOURCE_DATA_DIR) + "/ADVELIM.TXT";
#else
  return found;
#endif
}
