/*
 * Collects errors, warnings and lint warnings in the order they are reported, and counts only
 * errors toward HasErrors. With skipping on, RowProblems turns all of a row's problems into one
 * skipped-row entry, counted under its first problem's kind, instead of into errors;
 * SetSkipInvalid must therefore come before any row is reported. Print and PrintSkipped write
 * through BlockWriter, which gathers lines into 64 KiB blocks before writing them. SkippedInOrder
 * regroups skipped rows by file, in first-seen file order, and then by line.
 */
#include "tools/bldc/diagnostics.h"

#include <algorithm>
#include <sstream>
#include <string_view>
#include <utility>

#include "lib/utf8.h"

namespace {

// Writes "file:line: ", or "file: " when the line is 0; a diagnostic with no file gets no place at
// all, so its text begins with its severity.
void AppendPlace(std::string& out, const Diagnostic& d) {
  if (d.file.empty()) return;
  out += d.file;
  out += ':';
  if (d.line > 0) {
    out += std::to_string(d.line);
    out += ':';
  }
  out += ' ';
}

// Lines are gathered into blocks and each block written whole: on an
// unbuffered stream such as std::cerr every insertion would be a system
// call, and a large import has tens of thousands of lines to report.
class BlockWriter {
 public:
  explicit BlockWriter(std::ostream& out) : out_(out) {}
  // The destructor writes the last, partly filled block, so every line reaches the stream once the
  // writer goes out of scope.
  ~BlockWriter() { Flush(); }
  // The block to append a line to; EndLine then closes the line.
  std::string& Buffer() { return block_; }
  void EndLine() {
    block_ += '\n';
    // The size is checked after a whole line is added, so a block can run a little past kBlockSize
    // but never splits a line.
    if (block_.size() >= kBlockSize) Flush();
  }

 private:
  static constexpr std::size_t kBlockSize = 64 * 1024;
  void Flush() {
    out_.write(block_.data(), static_cast<std::streamsize>(block_.size()));
    block_.clear();
  }
  std::ostream& out_;
  std::string block_;
};

}  // namespace

std::string QuoteForMessage(std::string_view text, std::size_t shown) {
  std::size_t end = std::min(text.size(), shown);
  // Back to the start of a UTF-8 character, so that none is cut in two.
  if (end < text.size())
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  std::string quoted = "\"";
  for (std::size_t i = 0; i < end; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // Only control bytes and DEL are rewritten; UTF-8 multibyte characters are copied byte by byte
    // as they are.
    if (c < 0x20 || c == 0x7F)
      quoted += LB_PrintableText(text.substr(i, 1));
    else
      quoted.push_back(static_cast<char>(c));
  }
  return quoted + (end < text.size() ? "...\"" : "\"");
}

void Diagnostics::Error(const std::string& file, int line, std::string message) {
  all_.push_back({file, line, std::move(message), false});
  // Only errors are counted here; warnings never make HasErrors true.
  ++errorCount_;
}

void Diagnostics::Warning(const std::string& file, int line, std::string message,
                          const char* kind) {
  Diagnostic d{file, line, std::move(message), true};
  d.kind = kind;
  all_.push_back(std::move(d));
}

void Diagnostics::LintWarning(const std::string& file, int line, const char* rule,
                              std::string message) {
  Diagnostic d{file, line, std::move(message), true};
  d.kind = rule;
  d.lint = true;
  all_.push_back(std::move(d));
}

bool Diagnostics::RowProblems(const std::string& file, int rowLine,
                              const std::vector<RowProblem>& problems) {
  if (problems.empty()) return true;
  if (!skipInvalid_) {
    for (const RowProblem& p : problems) {
      // A problem with no line of its own is placed at the row's first line.
      Error(file, p.line ? p.line : rowLine, p.message);
      all_.back().kind = p.kind;
    }
    return false;
  }
  std::string reason;
  int cut = 0;
  bool onlyTooLong = true;
  for (const RowProblem& p : problems) {
    reason += (reason.empty() ? "" : "; ") + p.message;
    // The cut is kept only when every problem is a too-long text with a known cut. For example,
    // two texts needing 2 and 3 words removed give cut 5, but adding a duplicate problem makes it
    // 0.
    onlyTooLong = onlyTooLong && p.kind == std::string_view(skip_kind::kTooLong) && p.cut > 0;
    cut += p.cut;
  }
  Diagnostic d{file, rowLine, std::move(reason), false};
  d.kind = problems.front().kind;
  d.cut = onlyTooLong ? cut : 0;
  skipped_.push_back(std::move(d));
  // The row is counted once, under its first problem's kind only.
  ++skippedByKind_[problems.front().kind];
  return false;
}

std::string Diagnostics::Format(const Diagnostic& d) {
  std::string line;
  AppendPlace(line, d);
  line += d.warning ? "warning: " : "error: ";
  if (d.lint) {
    line += '[';
    line += d.kind;
    line += "] ";
  }
  line += d.message;
  return line;
}

void Diagnostics::Print(std::ostream& out) const {
  BlockWriter writer(out);
  for (const Diagnostic& d : all_) {
    writer.Buffer() += Format(d);
    writer.EndLine();
  }
}

std::vector<Diagnostic> Diagnostics::SkippedInOrder() const {
  // In the order of the files, line by line: the readers and the checks
  // find a file's problems in two passes.
  std::vector<std::string> files;
  for (const Diagnostic& d : skipped_)
    if (std::find(files.begin(), files.end(), d.file) == files.end()) files.push_back(d.file);
  auto fileIndex = [&](const Diagnostic& d) {
    return std::find(files.begin(), files.end(), d.file) - files.begin();
  };
  std::vector<Diagnostic> sorted = skipped_;
  // Stable, so rows on the same line keep the order they were found in.
  std::stable_sort(sorted.begin(), sorted.end(), [&](const Diagnostic& a, const Diagnostic& b) {
    auto fa = fileIndex(a), fb = fileIndex(b);
    return fa != fb ? fa < fb : a.line < b.line;
  });
  return sorted;
}

void Diagnostics::PrintSkipped(std::ostream& out) const {
  BlockWriter writer(out);
  for (const Diagnostic& d : SkippedInOrder()) {
    AppendPlace(writer.Buffer(), d);
    writer.Buffer() += d.message;
    writer.EndLine();
  }
}

std::string Diagnostics::SkipSummary() const {
  if (skipped_.empty()) return "";
  // Commonest kind first.
  std::vector<std::pair<std::string, int>> kinds(skippedByKind_.begin(), skippedByKind_.end());
  // Ties keep the map's order, so kinds with equal counts are listed alphabetically.
  std::stable_sort(kinds.begin(), kinds.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  std::ostringstream out;
  out << skipped_.size() << (skipped_.size() == 1 ? " row" : " rows") << " skipped:";
  for (std::size_t i = 0; i < kinds.size(); ++i)
    out << (i ? ", " : " ") << kinds[i].second << ' ' << kinds[i].first;
  return out.str();
}
