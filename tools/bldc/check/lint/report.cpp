/*
 * Tracks, for one question at a time, which rules its author waived and which waivers kept a
 * warning. NoteWaivers must run before the question's rules and UnusedWaivers after them. Warn
 * counts each warning as shown or as kept.
 */
#include "tools/bldc/check/lint/report.h"

namespace bldc_lint {

void LintReport::NoteWaivers(const SourceQuestion& q) {
  // Both flags are reset for every question, so no waiver carries over to the next one.
  waived_.assign(kLintRuleCount, false);
  used_.assign(kLintRuleCount, false);
  for (const LintWaiver& w : q.lintOk) {
    LintRule rule;
    if (!LintRuleByName(w.rule, rule)) {
      std::string names;
      for (std::size_t n = 0; n < kLintRuleCount; ++n)
        names += std::string(names.empty() ? "" : ", ") + LintRuleName(static_cast<LintRule>(n));
      diags_.Warning(q.file, w.line,
                     "lint-ok names no rule \"" + w.rule + "\"; the rules are " + names);
    } else if (w.reason.empty()) {
      diags_.Warning(q.file, w.line,
                     "lint-ok: " + w.rule + " needs a reason after the rule's name");
    } else {
      waived_[static_cast<std::size_t>(rule)] = true;
    }
  }
}

void LintReport::UnusedWaivers(const SourceQuestion& q) {
  for (const LintWaiver& w : q.lintOk) {
    LintRule rule;
    // A waiver already reported as naming no rule or giving no reason, or one for a rule that is
    // off, is not reported again as unused.
    if (LintRuleByName(w.rule, rule) && rules_[rule] && !w.reason.empty() &&
        !used_[static_cast<std::size_t>(rule)])
      diags_.Warning(q.file, w.line,
                     "lint-ok: " + w.rule + " keeps no warning here any more; remove the line");
  }
}

void LintReport::Warn(const Prepared& p, int line, LintRule rule, const std::string& message) {
  const auto r = static_cast<std::size_t>(rule);
  // A warning from a rule that is off is neither counted nor marks its waiver used.
  if (!rules_[rule]) return;
  if (waived_[r]) {
    used_[r] = true;
    ++counts_.kept[r];
    return;
  }
  ++counts_.shown[r];
  diags_.LintWarning(p.source->file, line ? line : p.source->line, LintRuleName(rule), message);
}

}  // namespace bldc_lint
