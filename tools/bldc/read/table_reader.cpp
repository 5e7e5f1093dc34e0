// CSV and TSV imports: a header row naming the columns, then one question
// per row.
#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <vector>

#include "lib/narrow.h"
#include "tools/bldc/read/readers.h"
#include "tools/bldc/read/table_scanner.h"

namespace {

// The seven wrong-answer kinds follow C_WRONG1 in order, so "wrongN" is kind C_WRONG1 + N - 1.
enum Column { C_SUBJECT, C_QUESTION, C_ANSWER, C_HINT, C_REFERENCE, C_LINT_OK, C_ALSO, C_WRONG1 };
constexpr int kWrongColumns = 7;
// C_WRONG1 is 7; adding 7 wrong columns gives 14 slots in columnOf_.
constexpr int kColumnKinds = C_WRONG1 + kWrongColumns;

// Lower-cases the name and trims spaces (not tabs) at both ends, so " Wrong3 " compares as
// "wrong3".
std::string Lower(std::string_view view) {
  std::string s(view);
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  while (!s.empty() && s.front() == ' ') s.erase(s.begin());
  return s;
}

// The column kind a header names, or -1.
int ColumnKind(std::string_view header) {
  std::string h = Lower(header);
  if (h.rfind("\xEF\xBB\xBF", 0) == 0) h.erase(0, 3);  // byte-order mark
  if (h == "subject" || h == "category") return C_SUBJECT;
  if (h == "question") return C_QUESTION;
  if (h == "answer" || h == "right" || h == "correct") return C_ANSWER;
  if (h == "hint") return C_HINT;
  if (h == "reference" || h == "ref") return C_REFERENCE;
  if (h == "lint-ok" || h == "lint_ok" || h == "lint ok") return C_LINT_OK;
  if (h == "also accept" || h == "also_accept" || h == "also") return C_ALSO;
  // Only a six-character name ending in 1 to 7 matches: "wrong8" and "wrong10" become unused
  // columns, and "wrong3" gives 7 + 2 = 9.
  if (h.size() == 6 && h.rfind("wrong", 0) == 0 && h[5] >= '1' && h[5] <= '7')
    return C_WRONG1 + (h[5] - '1');
  return -1;
}

// Turns scanned rows into questions. The first row that is neither blank nor broken is the header;
// it fixes which cell index holds each kind. Every later row is checked against the header's cell
// count before its cells are read.
class TableParse {
 public:
  TableParse(const std::string& file, Corpus& corpus, Diagnostics& diags)
      : file_(file), corpus_(corpus), diags_(diags) {}

  // A row whose quote never closes is reported as skipped and dropped whole; it cannot become the
  // header either.
  void Row(TableRow& row) {
    if (row.unterminatedQuoteLine) {
      diags_.RowProblems(
          file_, row.unterminatedQuoteLine,
          {{row.unterminatedQuoteLine, skip_kind::kBrokenRow,
            "unterminated quote: the quoted cell that begins on this line never ends "
            "(a quote inside a quoted cell is written twice: \"\")"}});
      return;
    }
    // The scanner gives one empty cell for an empty line, so this test keeps blank lines out of
    // both header detection and the cell-count check.
    if (row.cells.size() == 1 && row.cells[0].empty()) return;  // blank line
    if (!haveHeader_) {
      Header(row.cells, row.line);
    } else if (!headerBroken_) {
      Question(row.cells, row.line);
    }
  }

  bool HaveHeader() const { return haveHeader_; }

 private:
  void Header(const std::vector<std::string_view>& fields, int rowLine) {
    haveHeader_ = true;
    // Unused columns count too, so rows are compared against the full header width.
    columns_ = fields.size();
    columnOf_.fill(-1);
    for (std::size_t i = 0; i < fields.size(); ++i) {
      int kind = ColumnKind(fields[i]);
      if (kind < 0) {
        diags_.Warning(file_, rowLine, "column " + QuoteForMessage(fields[i]) + " is not used");
      } else if (columnOf_[LB_Index(kind)] >= 0) {
        diags_.Error(file_, rowLine, "column " + QuoteForMessage(fields[i]) + " appears twice");
        headerBroken_ = true;
      } else {
        columnOf_[LB_Index(kind)] = static_cast<int>(i);
      }
    }
    // Each missing required column gets its own error. Indexing names by kind works because these
    // three kinds are 0, 1 and 2.
    for (int need : {C_SUBJECT, C_QUESTION, C_ANSWER}) {
      if (columnOf_[LB_Index(need)] < 0) {
        static const char* const names[] = {"subject", "question", "answer"};
        diags_.Error(file_, rowLine,
                     std::string("the header row has no \"") + names[need] +
                         "\" column (columns: subject, question, answer, wrong1 .. wrong7, "
                         "hint, reference, lint-ok, also accept)");
        headerBroken_ = true;
      }
    }
  }

  // A row with fewer cells than the header, or with text beyond its last
  // column, has lost or gained a separator: its cells are not where their
  // column names say.
  bool CellsMatchHeader(const std::vector<std::string_view>& fields, int rowLine) {
    // Blank cells beyond the header width are not counted; blank cells inside it are. With a
    // three-column header, "a,b,c," passes (4 cells, the last blank, so used is 3), while "a,b"
    // fails with used 2.
    std::size_t used = fields.size();
    while (used > columns_ &&
           fields[used - 1].find_first_not_of(" \t\r\n") == std::string_view::npos)
      --used;
    if (used == columns_) return true;
    std::string message =
        "the row has " + std::to_string(used) + " cells where the header has " +
        std::to_string(columns_) +
        (used < columns_ ? " (a separator too few, or a line break outside quotes)"
                         : " (a separator too many: quote cells that hold one)");
    diags_.RowProblems(file_, rowLine, {{rowLine, skip_kind::kBrokenRow, message}});
    return false;
  }

  void Question(const std::vector<std::string_view>& fields, int rowLine) {
    if (!CellsMatchHeader(fields, rowLine)) return;
    auto cell = [&](int kind) -> SourceText {
      const int column = columnOf_[LB_Index(kind)];
      if (column < 0 || column >= static_cast<int>(fields.size())) return {};
      if (fields[LB_Index(column)].find_first_not_of(" \t\r\n") == std::string_view::npos)
        return {};
      return {fields[LB_Index(column)], rowLine};
    };
    SourceQuestion q;
    q.file = file_;
    q.line = rowLine;
    q.subject = cell(C_SUBJECT);
    if (!q.subject.present()) q.subject = {"", rowLine};  // reported as an empty subject
    q.question = cell(C_QUESTION);
    // Like the subject, the question is made present but empty, so the checks report it instead of
    // it being missing.
    if (!q.question.present()) q.question = {"", rowLine};
    q.hint = cell(C_HINT);
    q.reference = cell(C_REFERENCE);
    if (SourceText keep = cell(C_LINT_OK); keep.present())
      AddLintWaivers(keep.text, rowLine, q.lintOk);
    // A row holds at most one right answer and one also-accept text. That text may still name
    // several forms, separated by "|".
    if (SourceText right = cell(C_ANSWER); right.present()) q.right.push_back(right);
    if (SourceText also = cell(C_ALSO); also.present()) q.also.push_back(also);
    std::array<SourceText, kWrongColumns> wrong;
    std::size_t wrongCount = 0;
    // Blank wrong cells are skipped without leaving gaps: filling wrong1 and wrong3 gives two
    // wrong answers, in column order.
    for (int w = 0; w < kWrongColumns; ++w)
      if (SourceText text = cell(C_WRONG1 + w); text.present()) wrong[wrongCount++] = text;
    // Just the room needed: a large import holds many of these.
    q.wrong.assign(wrong.begin(), wrong.begin() + wrongCount);
    corpus_.questions.push_back(std::move(q));
  }

  // This is a reference, so the caller's file name must outlive the parse, as it does in
  // ReadTable.
  const std::string& file_;
  Corpus& corpus_;
  Diagnostics& diags_;
  bool haveHeader_ = false;
  bool headerBroken_ = false;
  std::size_t columns_ = 0;
  std::array<int, kColumnKinds> columnOf_{};  // column index per kind, -1 absent
};

}  // namespace

// Rows never outnumber newlines plus one, because quoted line breaks only merge lines. The
// reservation may overshoot, but it never falls short.
void ReadTable(const std::string& file, std::string_view content, char delimiter, Corpus& corpus,
               Diagnostics& diags) {
  // A row a line: room for them all at once, since growing the list of
  // large import row by row would copy it many times over.
  corpus.questions.reserve(corpus.questions.size() +
                           LB_Index(std::count(content.begin(), content.end(), '\n')) + 1);
  TableParse parse(file, corpus, diags);
  // The cells are views of the corpus's own copy of the content.
  TableScanner scanner(corpus.texts.Keep(content), delimiter, corpus.texts);
  TableRow row;
  while (scanner.Next(row)) parse.Row(row);
  // Reached when the file is empty, or holds only blank lines or rows with unterminated quotes.
  if (!parse.HaveHeader())
    diags.Error(file, 0, "empty file: a header row naming the columns is needed");
}
