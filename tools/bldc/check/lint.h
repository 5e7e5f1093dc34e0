// The lint: questions that compile but would feel unfair to a player — an
// answer the Advanced level makes hard to type, a hint that gives the
// answer away, a wrong answer the judge cannot tell from the right one, a
// question answered by another one, a number stored with its unit. Only
// warnings, never errors; an author keeps one with a reason in the source
// ("lint-ok: RULE reason" in a .blq question).
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "tools/bldc/check/checks.h"
#include "tools/bldc/check/judged_texts.h"
#include "tools/bldc/diagnostics.h"
#include "tools/bldc/read/source.h"

enum class LintRule { HardToType, GivesAway, SameAsRight, AnsweredElsewhere, NumberUnit };
inline constexpr std::size_t kLintRuleCount = 5;

// The rule's name as written in warnings and after "lint-ok:".
const char* LintRuleName(LintRule rule);
// The rule named NAME; false when there is none.
bool LintRuleByName(std::string_view name, LintRule& rule);

// The rules that warn: all of them unless the author turns some off.
struct LintRuleSet {
  std::array<bool, kLintRuleCount> on;
  LintRuleSet() { on.fill(true); }
  static LintRuleSet None() {
    LintRuleSet rules;
    rules.on.fill(false);
    return rules;
  }
  bool operator[](LintRule rule) const { return on[static_cast<std::size_t>(rule)]; }
  bool Any() const;
};

// Applies SPEC to RULES: rule names separated by commas, in order, each
// "-name" to turn the rule off, "name" or "+name" to turn it on; "all"
// and "none" turn every rule on or off ("none,gives-away": that rule
// alone). False with ERROR naming the rules when a name is unknown.
bool ApplyLintSpec(std::string_view spec, LintRuleSet& rules, std::string& error);

struct LintCounts {
  std::array<std::size_t, kLintRuleCount> shown{};  // warnings printed
  std::array<std::size_t, kLintRuleCount> kept{};   // silenced by a lint-ok reason
  // Questions the game plays with their answers shown, by DB_PlayMark
  // (index 0 unused).
  std::array<std::size_t, 5> choicesShown{};
  std::size_t Shown() const;
  std::size_t Kept() const;
  // "3 lint warnings (hard-to-type 2, gives-away 1); 5 kept with a reason"
  std::string Warnings() const;
  // "4 questions played with their answers shown (2 refer to their choices,
  // 1 answer for the others, 1 too long to type)", or "" when none are.
  std::string ChoicesShownSummary() const;
  // Both, separated by "; ".
  std::string Summary() const;
};

// Lints every question of DB (checked from CORPUS, which gives the lines
// to point at) by the RULES that are on, judging typed answers with the
// elimination list in ELIMINATION_FILE (none when it cannot be read), as
// the game would with that file beside the database. Warnings go to DIAGS.
// JUDGED, when given, holds readings already made with that same list
// (the accepted forms'), which the lint then reuses and adds to.
LintCounts LintCorpus(const Corpus& corpus, const CheckedDatabase& db,
                      const std::string& eliminationFile, Diagnostics& diags,
                      const LintRuleSet& rules = LintRuleSet(), JudgedTexts* judged = nullptr);

// Where the game will look for the elimination list of the database OUTPUT:
// ADVELIM.TXT beside it, else in the current directory.
std::string LintEliminationFile(const std::string& output);
