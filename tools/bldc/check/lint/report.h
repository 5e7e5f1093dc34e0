// Where the lint's rules report: a warning is shown, or kept silent by an
// author's "lint-ok: RULE reason", and counted either way.
#pragma once

#include <string>
#include <vector>

#include "tools/bldc/check/lint.h"
#include "tools/bldc/check/lint/facts.h"
#include "tools/bldc/diagnostics.h"

namespace bldc_lint {

class LintReport {
 public:
  LintReport(Diagnostics& diags, const LintRuleSet& rules) : diags_(diags), rules_(rules) {}

  // Before a question's rules: reads its lint-ok lines, and warns about
  // those that name no rule or give no reason.
  void NoteWaivers(const SourceQuestion& q);
  // After them: warns about a lint-ok line that kept no warning.
  void UnusedWaivers(const SourceQuestion& q);
  // RULE's warning about P at LINE (the question's line when 0), unless
  // the rule is off.
  void Warn(const Prepared& p, int line, LintRule rule, const std::string& message);

  const LintCounts& Counts() const { return counts_; }

 private:
  Diagnostics& diags_;
  const LintRuleSet& rules_;
  std::vector<bool> waived_, used_;
  LintCounts counts_;
};

}  // namespace bldc_lint
