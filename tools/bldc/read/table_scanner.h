// Splits a spreadsheet export into rows and cells, as spreadsheets write
// them: RFC 4180 quoting for CSV; for TSV, a cell is quoted only when it
// is quoted whole (a quote at its start, the closing one right before the
// tab or the line's end), otherwise its quotes are text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/bldc/text/text_store.h"

struct TableRow {
  int line = 0;  // where the row begins
  // Views of the content, or of the scanner's store where a cell had to
  // be rewritten (doubled quotes, text after the closing quote).
  std::vector<std::string_view> cells;
  // A quoted cell ran to the end of the file; its row is cut short there
  // and scanning goes on at the line after the opening quote.
  int unterminatedQuoteLine = 0;
};

class TableScanner {
 public:
  // CONTENT and STORE must outlive the rows.
  TableScanner(std::string_view content, char delimiter, TextStore& store)
      : text_(content), delimiter_(delimiter), store_(store) {}

  // The next row, or false at the end of the text.
  bool Next(TableRow& row);

 private:
  bool QuotedWhole(std::size_t quote) const;
  bool EndOfCell(std::size_t at) const;

  std::string_view text_;
  char delimiter_;
  TextStore& store_;
  std::size_t pos_ = 0;
  int line_ = 1;
};
