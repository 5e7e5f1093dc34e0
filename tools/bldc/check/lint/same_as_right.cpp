#include "tools/bldc/check/lint/rules.h"

#include <cctype>

namespace bldc_lint {

// A wrong answer the judge reads as the right one: a player who picks it,
// or types it, has it both ways.
void LintSameAsRight(LintFacts& facts, LintReport& report, const Prepared& p) {
  const std::string_view right = facts.judged.Of(p.Right());
  if (right.empty()) return;
  const std::vector<std::string>& answers = p.checked->answers;
  for (std::size_t i = 0; i + 1 < answers.size(); ++i) {
    if (facts.judged.Of(answers[i]) != right) continue;
    report.Warn(p, p.source->wrong[SourceAnswerIndex(*p.checked, i)].line, LintRule::SameAsRight,
                "the wrong answer " + Quoted(answers[i]) +
                    " reads the same to the judge as the right answer " + Quoted(p.Right()) +
                    "; a player who picks it, or types it, has it both ways: make it "
                    "clearly different");
  }
}

}  // namespace bldc_lint
