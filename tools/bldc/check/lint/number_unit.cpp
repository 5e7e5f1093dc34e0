#include "tools/bldc/check/lint/rules.h"

#include <cctype>

namespace bldc_lint {

// A number stored with its unit of measure ("42 km"): a player who types
// the number alone is told he is wrong. (The hard-to-type rule leaves
// such an answer to this one.)
void LintNumberUnit(LintFacts& facts, LintReport& report, const Prepared& p) {
  if (!facts.typedRead || !facts.typedMeasure) return;
  const std::string& right = p.Right();
  report.Warn(p, LintFacts::RightLine(p), LintRule::NumberUnit,
              "the answer " + Quoted(right) +
                  " is a number with its unit of measure, so a player who types "
                  "the number alone is told it is wrong; store the number and name the unit in the "
                  "question");
}

}  // namespace bldc_lint
