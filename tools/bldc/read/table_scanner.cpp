/*
 * Turns spreadsheet text into rows of cell views and counts lines as it goes, including line
 * breaks inside quoted cells. Each call to Next reads one row, starting at pos_. EndOfCell finds
 * where a cell stops. For TSV, QuotedWhole decides whether a leading quote opens a quoted cell.
 * Cells that need rewriting, because of doubled quotes or text after the closing quote, are copied
 * into the store; every other cell stays a view of the text.
 */
#include "tools/bldc/read/table_scanner.h"

// Only "\r\n" or a '\r' at the very end closes a cell; a lone '\r' in the middle of a line is kept
// as cell text.
bool TableScanner::EndOfCell(std::size_t at) const {
  return at >= text_.size() || text_[at] == delimiter_ || text_[at] == '\n' ||
         (text_[at] == '\r' && (at + 1 >= text_.size() || text_[at + 1] == '\n'));
}

// Skips doubled quotes. For example, "a""b" followed by a tab is quoted whole, while "a"b keeps
// its quotes as text. With no closing quote at all, the cell is not quoted.
bool TableScanner::QuotedWhole(std::size_t quote) const {
  for (std::size_t at = quote + 1; at < text_.size(); ++at) {
    if (text_[at] != '"') continue;
    if (at + 1 < text_.size() && text_[at + 1] == '"') {
      ++at;
      continue;
    }
    return EndOfCell(at + 1);
  }
  return false;
}

bool TableScanner::Next(TableRow& row) {
  row.cells.clear();
  row.unterminatedQuoteLine = 0;
  if (pos_ >= text_.size()) return false;
  row.line = line_;
  const std::size_t n = text_.size();
  while (true) {
    std::string_view cell;
    std::size_t at = pos_;
    if (delimiter_ != '\t')
      while (at < n && text_[at] == ' ') ++at;  // padding before a quoted CSV cell
    // In CSV, a quote after any padding always opens a quoted cell. In TSV, it does so only when
    // the cell is quoted whole.
    const bool quoted = at < n && text_[at] == '"' && (delimiter_ != '\t' || QuotedWhole(at));
    if (quoted) {
      const int quoteLine = line_;
      const std::size_t quote = at++;
      bool doubled = false, closed = false;
      for (; at < n; ++at) {
        if (text_[at] == '\n') ++line_;
        if (text_[at] != '"') continue;
        if (at + 1 < n && text_[at + 1] == '"') {
          doubled = true;
          ++at;
          continue;
        }
        closed = true;
        break;
      }
      if (!closed) {
        // Resume at the line after the quote, so that one stray quote
        // costs one row, not the rest of the file.
        row.unterminatedQuoteLine = quoteLine;
        // The search starts from the opening quote. The cells read earlier in this row stay in
        // row.cells, but the parser drops the whole row.
        std::size_t next = text_.find('\n', quote);
        pos_ = next == std::string_view::npos ? n : next + 1;
        line_ = quoteLine + 1;
        return true;
      }
      cell = text_.substr(quote + 1, at - quote - 1);
      const std::size_t tail = ++at;
      while (!EndOfCell(at)) ++at;
      // Text after the closing quote is kept, as spreadsheets read it.
      const std::string_view after = text_.substr(tail, at - tail);
      // Rewriting happens only when it is needed; otherwise the cell stays a plain view, with no
      // copy.
      if (doubled || after.find_first_not_of(' ') != std::string_view::npos) {
        std::string rewritten;
        for (std::size_t i = 0; i < cell.size(); ++i) {
          rewritten.push_back(cell[i]);
          if (cell[i] == '"') ++i;  // the second of a doubled quote
        }
        for (char c : after)
          if (c != ' ') rewritten.push_back(c);
        cell = store_.Keep(rewritten);
      }
    } else {
      at = pos_;
      while (!EndOfCell(at)) ++at;
      cell = text_.substr(pos_, at - pos_);
    }
    row.cells.push_back(cell);
    if (at < n && text_[at] == delimiter_) {
      pos_ = at + 1;
      continue;
    }
    // A '\r' right before the end of the text is consumed too, so that the next call returns
    // false.
    if (at < n && text_[at] == '\r') ++at;
    if (at < n && text_[at] == '\n') {
      ++at;
      ++line_;
    }
    pos_ = at;
    return true;
  }
}
