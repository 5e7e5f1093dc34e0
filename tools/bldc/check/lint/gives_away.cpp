/*
 * Warns when the answer's words appear, in order, as whole words in the hint or the kept
 * reference, each at its own source line.
 */
#include "tools/bldc/check/lint/rules.h"

#include <cctype>

namespace bldc_lint {

// A hint or a reference that holds the right answer.
void LintGivesAway(LintFacts& facts, LintReport& report, const Prepared& p) {
  // Ids ignore case, punctuation, filler words and a plural "s", so the hint "the Darwins" matches
  // the answer "Darwin".
  if (ContainsRun(facts.Ids(p.hintWords), facts.Ids(p.answerWords)))
    report.Warn(p, p.source->hint.line, LintRule::GivesAway,
                "the hint contains the right answer " + Quoted(p.Right()) +
                    "; reword it to lead towards the "
                    "answer without naming it");
  // referenceWords is empty unless Prepare found the answer's first word in the reference.
  if (ContainsRun(facts.Ids(p.referenceWords), facts.Ids(p.answerWords)))
    report.Warn(p, p.source->reference.line, LintRule::GivesAway,
                "the reference contains the right answer " + Quoted(p.Right()) +
                    "; a player can open it "
                    "before answering: name a wider topic");
}

}  // namespace bldc_lint
