// The lint's rules, one to a file, all of one shape: a rule reads one
// question P against the facts of the whole database and reports through
// REPORT, which drops the warnings of a rule that is off. LintCorpus
// (lint.cpp) runs them in the order of kLintRules for each question.
#pragma once

#include "tools/bldc/check/lint.h"
#include "tools/bldc/check/lint/facts.h"
#include "tools/bldc/check/lint/report.h"

namespace bldc_lint {

using LintCheck = void (*)(LintFacts& facts, LintReport& report, const Prepared& p);

void LintNumberUnit(LintFacts& facts, LintReport& report, const Prepared& p);
void LintHardToType(LintFacts& facts, LintReport& report, const Prepared& p);
void LintSameAsRight(LintFacts& facts, LintReport& report, const Prepared& p);
void LintGivesAway(LintFacts& facts, LintReport& report, const Prepared& p);
void LintAnsweredElsewhere(LintFacts& facts, LintReport& report, const Prepared& p);

struct LintStep {
  LintRule rule;
  LintCheck check;
};
inline constexpr LintStep kLintRules[] = {
    {LintRule::NumberUnit, LintNumberUnit},
    {LintRule::HardToType, LintHardToType},
    {LintRule::SameAsRight, LintSameAsRight},
    {LintRule::GivesAway, LintGivesAway},
    {LintRule::AnsweredElsewhere, LintAnsweredElsewhere},
};

}  // namespace bldc_lint
