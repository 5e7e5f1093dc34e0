// What bldc tells the user after a run. The terminal shows the outcome —
// the questions written, the rows left out by kind, the lint warnings by
// rule, a few examples of each and where the full lists are — and the full
// lists go to the files asked for (or to the terminal with --list).
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "tools/bldc/compiler.h"

struct ReportRequest {
  std::string skipped;  // --report FILE: every row --skip-invalid left out
  std::string near;     // --near FILE: the rows left out as too long, nearest first
  std::string lint;     // --lint-report FILE: every lint warning
  bool list = false;    // --list: every diagnostic on the terminal
  bool quiet = false;   // -q: errors only
};

// Of each kind of error, warning and skipped row, the terminal shows this
// many examples, unless there are few diagnostics in all.
inline constexpr std::size_t kReportExamples = 3;
inline constexpr std::size_t kReportAllWhenFewer = 25;

class RunReport {
 public:
  RunReport(const CompileRequest& compile, const ReportRequest& request, const Diagnostics& diags,
            const CompileStats& stats, bool ok)
      : compile_(compile), request_(request), diags_(diags), stats_(stats), ok_(ok) {}

  // The errors, warnings and rows left out worth reading on the terminal,
  // as "file:line: ..." lines: all of them with --list (or when they are
  // few), otherwise a few of each kind and a line saying how many more.
  void PrintDiagnostics(std::ostream& err) const;

  // The outcome: the database written, the rows left out by kind, the lint
  // warnings by rule and where each full list is (to OUT); or why nothing
  // was written (to ERR). A list is said to be in its file only when the
  // file is among those the compile wrote.
  void PrintSummary(std::ostream& out, std::ostream& err) const;

 private:
  const CompileRequest& compile_;
  const ReportRequest& request_;
  const Diagnostics& diags_;
  const CompileStats& stats_;
  bool ok_;
};

// The files REQUEST names, as outputs of the compile: checked against its
// inputs and written whole, before the database (compiler.h).
std::vector<SideOutput> ReportFiles(const ReportRequest& request);

// "file:line: cut 2 words: reason" for each row left out as too long only,
// those that miss by the fewest words first.
void PrintNearRows(const Diagnostics& diags, std::ostream& out);
