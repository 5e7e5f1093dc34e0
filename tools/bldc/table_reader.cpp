// CSV and TSV imports, parsed by libcsv (RFC 4180 quoting).
#include <csv.h>

#include <array>
#include <cctype>
#include <string>
#include <vector>

#include "tools/bldc/readers.h"

namespace {

// Each kind indexes columnOf, and the seven wrong-answer kinds follow C_WRONG1 in turn. So
// "wrongN" is C_WRONG1 + N - 1, and kColumnKinds is 5 + 7 = 12.
enum Column { C_SUBJECT, C_QUESTION, C_ANSWER, C_HINT, C_REFERENCE, C_WRONG1 };
constexpr int kWrongColumns = 7;
constexpr int kColumnKinds = C_WRONG1 + kWrongColumns;

// Lowercases byte by byte and trims only spaces at both ends, so a header cell like " Answer "
// matches while one ending in a tab does not.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  while (!s.empty() && s.front() == ' ') s.erase(s.begin());
  return s;
}

// The column kind a header names, or -1.
int ColumnKind(const std::string& header) {
  std::string h = Lower(header);
  // A UTF-8 byte-order mark left on the first header cell would otherwise keep it from matching
  // any name.
  if (h.rfind("\xEF\xBB\xBF", 0) == 0) h.erase(0, 3);  // byte-order mark
  if (h == "subject" || h == "category") return C_SUBJECT;
  if (h == "question") return C_QUESTION;
  if (h == "answer" || h == "right" || h == "correct") return C_ANSWER;
  if (h == "hint") return C_HINT;
  if (h == "reference" || h == "ref") return C_REFERENCE;
  // Exactly six characters, so only "wrong1" to "wrong7" match; "wrong8" or "wrong10" give -1 and
  // are warned as unused.
  if (h.size() == 6 && h.rfind("wrong", 0) == 0 && h[5] >= '1' && h[5] <= '7')
    return C_WRONG1 + (h[5] - '1');
  return -1;
}

// Carries state between the libcsv callbacks. The first non-blank row is the header and every
// later row a question, unless the header was broken, in which case later rows are dropped without
// a word.
struct TableParse {
  TableParse(const std::string& f, Corpus& c, Diagnostics& d) : file(&f), corpus(&c), diags(&d) {}
  const std::string* file;
  Corpus* corpus;
  Diagnostics* diags;
  int line = 1;           // line being fed to the parser
  // A row spanning quoted line breaks began this many lines before the line it ends on.
  int newlinesInRow = 0;  // line breaks inside quoted fields of this row
  std::vector<std::string> row;
  bool haveHeader = false;
  bool headerBroken = false;
  std::array<int, kColumnKinds> columnOf{};  // column index per kind, -1 absent

  void Field(const char* data, std::size_t size) {
    // A null DATA is taken as an empty field.
    std::string text(data ? data : "", data ? size : 0);
    for (char c : text) newlinesInRow += c == '\n';
    row.push_back(std::move(text));
  }

  void EndRow() {
    int rowLine = line - newlinesInRow;
    newlinesInRow = 0;
    std::vector<std::string> fields;
    fields.swap(row);
    // A row of a single empty field is a blank line and is neither header nor question, even
    // before the header.
    if (fields.size() == 1 && fields[0].empty()) return;  // blank line
    if (!haveHeader) {
      Header(fields, rowLine);
    } else if (!headerBroken) {
      Question(fields, rowLine);
    }
  }

  void Header(const std::vector<std::string>& fields, int rowLine) {
    haveHeader = true;
    // Filled with -1 because 0 would read as "column 0" for every kind.
    columnOf.fill(-1);
    for (std::size_t i = 0; i < fields.size(); ++i) {
      int kind = ColumnKind(fields[i]);
      if (kind < 0) {
        diags->Warning(*file, rowLine, "column \"" + fields[i] + "\" is not used");
      } else if (columnOf[kind] >= 0) {
        diags->Error(*file, rowLine, "column \"" + fields[i] + "\" appears twice");
        headerBroken = true;
      } else {
        columnOf[kind] = static_cast<int>(i);
      }
    }
    // Every required kind is checked even after a duplicate, so one header can collect several
    // errors. names[need] works because these three kinds are 0, 1 and 2.
    for (int need : {C_SUBJECT, C_QUESTION, C_ANSWER}) {
      if (columnOf[need] < 0) {
        static const char* const names[] = {"subject", "question", "answer"};
        diags->Error(*file, rowLine,
                     std::string("the header row has no \"") + names[need] +
                         "\" column (columns: subject, question, answer, wrong1 .. wrong7, "
                         "hint, reference)");
        headerBroken = true;
      }
    }
  }

  void Question(const std::vector<std::string>& fields, int rowLine) {
    auto cell = [&](int kind) -> SourceText {
      int column = columnOf[kind];
      if (column < 0 || column >= static_cast<int>(fields.size())) return {};
      if (fields[column].find_first_not_of(" \t\r\n") == std::string::npos) return {};
      return {fields[column], rowLine};
    };
    SourceQuestion q;
    q.file = *file;
    q.line = rowLine;
    q.subject = cell(C_SUBJECT);
    // Subject and question stay present with empty text at the row's line, so the checks report
    // them as empty rather than missing.
    if (!q.subject.present()) q.subject = {"", rowLine};  // reported as an empty subject
    q.question = cell(C_QUESTION);
    if (!q.question.present()) q.question = {"", rowLine};
    q.hint = cell(C_HINT);
    q.reference = cell(C_REFERENCE);
    // The answer column yields at most one right answer. Wrong answers keep column order with the
    // empty ones skipped: wrong1 empty and wrong2 filled gives one wrong answer.
    if (SourceText right = cell(C_ANSWER); right.present()) q.right.push_back(right);
    for (int w = 0; w < kWrongColumns; ++w)
      if (SourceText wrong = cell(C_WRONG1 + w); wrong.present()) q.wrong.push_back(wrong);
    corpus->questions.push_back(std::move(q));
  }
};

// libcsv calls these for each field and each row end, with the TableParse passed to csv_parse as
// context.
extern "C" void TableField(void* data, std::size_t size, void* context) {
  static_cast<TableParse*>(context)->Field(static_cast<const char*>(data), size);
}
extern "C" void TableRowEnd(int, void* context) { static_cast<TableParse*>(context)->EndRow(); }

// Only the space counts as padding around unquoted fields: a tab is the TSV
// delimiter and must never be eaten.
extern "C" int TableSpace(unsigned char c) { return c == ' ' ? CSV_SPACE : 0; }

}  // namespace

void ReadTable(const std::string& file, std::string_view content, char delimiter,
               Corpus& corpus, Diagnostics& diags) {
  csv_parser parser;
  // CSV_APPEND_NULL makes libcsv end each field it passes with a null byte.
  if (csv_init(&parser, CSV_APPEND_NULL) != 0) {
    diags.Error(file, 0, "out of memory for the CSV parser");
    return;
  }
  csv_set_delim(&parser, static_cast<unsigned char>(delimiter));
  csv_set_space_func(&parser, TableSpace);
  TableParse parse(file, corpus, diags);

  // Feed one line at a time so that every row knows the line it ends on.
  std::size_t start = 0;
  bool failed = false;
  while (start < content.size() && !failed) {
    std::size_t end = content.find('\n', start);
    // END is one past the newline, or the end of CONTENT for a last line without one, so each
    // chunk holds one whole line.
    end = end == std::string_view::npos ? content.size() : end + 1;
    std::size_t length = end - start;
    // csv_parse returns how many bytes it took, and fewer than LENGTH means an error. It is
    // reported at the line being fed and ends the read, while rows already ended stay in the
    // corpus.
    if (csv_parse(&parser, content.data() + start, length, TableField, TableRowEnd, &parse) != length) {
      const int error = csv_error(&parser);
      diags.Error(file, parse.line, error == CSV_ETOOBIG  ? "a field is too large to read"
                                    : error == CSV_ENOMEM ? "out of memory while reading this row"
                                                          : "cannot read this row (check its quotes)");
      failed = true;
    }
    // The line number advances only after a chunk ending in a newline; END is always past START,
    // so END - 1 is in range.
    if (content[end - 1] == '\n') ++parse.line;
    start = end;
  }
  if (!failed) {
    // Delivers the last row when the file does not end with a newline; skipped once parsing has
    // failed.
    csv_fini(&parser, TableField, TableRowEnd, &parse);
  }
  csv_free(&parser);
  // No header means no non-blank row ever ended: the file is empty or blank, or its first row
  // failed to parse.
  if (!parse.haveHeader) diags.Error(file, 0, "empty file: a header row naming the columns is needed");
}
