#include "tools/bldc/diagnostics.h"

#include <algorithm>
#include <sstream>

namespace {

void PrintPlace(std::ostream& out, const Diagnostic& d) {
  if (d.file.empty()) return;
  out << d.file << ':';
  if (d.line > 0) out << d.line << ':';
  out << ' ';
}

}  // namespace

void Diagnostics::Error(const std::string& file, int line, const std::string& message) {
  all_.push_back({file, line, message, false});
  ++errorCount_;
}

void Diagnostics::Warning(const std::string& file, int line, const std::string& message) {
  all_.push_back({file, line, message, true});
}

bool Diagnostics::RowProblems(const std::string& file, int rowLine, const std::vector<RowProblem>& problems) {
  if (problems.empty()) return true;
  if (!skipInvalid_) {
    for (const RowProblem& p : problems) Error(file, p.line ? p.line : rowLine, p.message);
    return false;
  }
  std::string reason;
  for (const RowProblem& p : problems) reason += (reason.empty() ? "" : "; ") + p.message;
  skipped_.push_back({file, rowLine, reason, false});
  ++skippedByKind_[problems.front().kind];
  return false;
}

void Diagnostics::Print(std::ostream& out) const {
  for (const Diagnostic& d : all_) {
    PrintPlace(out, d);
    out << (d.warning ? "warning: " : "error: ") << d.message << '\n';
  }
}

void Diagnostics::PrintSkipped(std::ostream& out) const {
  // In the order of the files, line by line: the readers and the checks
  // find a file's problems in two passes.
  std::vector<std::string> files;
  for (const Diagnostic& d : skipped_)
    if (std::find(files.begin(), files.end(), d.file) == files.end()) files.push_back(d.file);
  auto fileIndex = [&](const Diagnostic& d) { return std::find(files.begin(), files.end(), d.file) - files.begin(); };
  std::vector<Diagnostic> sorted = skipped_;
  std::stable_sort(sorted.begin(), sorted.end(), [&](const Diagnostic& a, const Diagnostic& b) {
    auto fa = fileIndex(a), fb = fileIndex(b);
    return fa != fb ? fa < fb : a.line < b.line;
  });
  for (const Diagnostic& d : sorted) {
    PrintPlace(out, d);
    out << d.message << '\n';
  }
}

std::string Diagnostics::SkipSummary() const {
  if (skipped_.empty()) return "";
  // Commonest kind first.
  std::vector<std::pair<std::string, int>> kinds(skippedByKind_.begin(), skippedByKind_.end());
  std::stable_sort(kinds.begin(), kinds.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  std::ostringstream out;
  out << skipped_.size() << (skipped_.size() == 1 ? " row" : " rows") << " skipped:";
  for (std::size_t i = 0; i < kinds.size(); ++i) out << (i ? ", " : " ") << kinds[i].second << ' ' << kinds[i].first;
  return out.str();
}
