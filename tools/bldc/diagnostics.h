// Collects the author's mistakes so that all of them are reported in one
// run, each with its file and line, instead of stopping at the first.
//
// A mistake confined to one question or one row (a text too long, a
// duplicate, a broken row ...) is reported with a kind. With skipping on,
// such a row is left out of the database instead of failing the run, and
// the skipped rows are counted by kind.
#pragma once

#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

struct Diagnostic {
  std::string file;
  int line = 0;  // 0: the whole file or the whole database
  std::string message;
  bool warning = false;
  // What it is, for counting: a row problem's kind ("duplicate question")
  // or a lint warning's rule ("hard-to-type"); "" for anything else.
  const char* kind = "";
  bool lint = false;  // a lint warning, KIND naming its rule
  // A row too long to show: how many words must go for every text of it
  // to fit (0: not known, or the row has other problems too).
  int cut = 0;
};

// One problem of a row, before it is known whether the row is skipped.
struct RowProblem {
  int line = 0;
  const char* kind = "";  // a short name for the summary ("duplicate question")
  std::string message;
  int cut = 0;  // a text too long: the words it must lose to fit, when known
};

class Diagnostics {
 public:
  void Error(const std::string& file, int line, std::string message);
  // KIND, when given, names what the warning is for counting ("repeated
  // wrong answer"); it must outlive the diagnostics.
  void Warning(const std::string& file, int line, std::string message, const char* kind = "");
  // A warning of the lint rule RULE (a name that outlives the diagnostics).
  void LintWarning(const std::string& file, int line, const char* rule, std::string message);

  // Reports the problems of one row (the row begins at ROWLINE): as errors,
  // or, with skipping on, as one skipped row counted under the first
  // problem's kind. Returns false when the row has problems and must be
  // left out either way.
  bool RowProblems(const std::string& file, int rowLine, const std::vector<RowProblem>& problems);

  void SetSkipInvalid(bool skip) { skipInvalid_ = skip; }
  bool SkipInvalid() const { return skipInvalid_; }

  bool HasErrors() const { return errorCount_ > 0; }
  int ErrorCount() const { return errorCount_; }
  const std::vector<Diagnostic>& All() const { return all_; }

  // The rows left out, "file:line: reason" each, and their count by kind.
  const std::vector<Diagnostic>& Skipped() const { return skipped_; }
  const std::map<std::string, int>& SkippedByKind() const { return skippedByKind_; }

  // "file:line: error: message", one per line, in the order found; a lint
  // warning reads "file:line: warning: [rule] message".
  void Print(std::ostream& out) const;
  // One diagnostic as Print writes it, without the line break.
  static std::string Format(const Diagnostic& d);
  // The skipped rows file by file, in the order of their lines.
  std::vector<Diagnostic> SkippedInOrder() const;
  // "file:line: reason" for each skipped row, in that order.
  void PrintSkipped(std::ostream& out) const;
  // "N rows skipped: 12 duplicate question, 3 text too long", or nothing.
  std::string SkipSummary() const;

 private:
  std::vector<Diagnostic> all_;
  std::vector<Diagnostic> skipped_;
  std::map<std::string, int> skippedByKind_;
  int errorCount_ = 0;
  bool skipInvalid_ = false;
};

// TEXT in double quotes for a message: cut after about SHOWN bytes (at a
// character's end, marked "..."), so that a runaway cell does not flood the
// terminal, and with control characters named ("<U+0000>"), not written raw.
std::string QuoteForMessage(std::string_view text, std::size_t shown = 40);

// The kinds of row problems, for the skip summary.
namespace skip_kind {
inline constexpr const char* kBrokenRow = "broken row";
inline constexpr const char* kMissingText = "missing text";
inline constexpr const char* kNoRightAnswer = "no right answer";
inline constexpr const char* kTooManyAnswers = "too many answers";
inline constexpr const char* kRepeatedAnswer = "repeated answer";
inline constexpr const char* kEmptyAnswer = "empty answer";
inline constexpr const char* kDuplicateQuestion = "duplicate question";
inline constexpr const char* kTooLong = "text too long";
inline constexpr const char* kUnshowable = "characters the game cannot show";
inline constexpr const char* kOverQuestionLimit = "over the 65,535-question limit";
// A warning, not a skip: the repeat is left out and the question kept.
inline constexpr const char* kRepeatedWrongAnswer = "repeated wrong answer";
}  // namespace skip_kind
