#include "lib/text_layout.h"

#include <cstdio>
#include <memory>

namespace {

constexpr int FirstChar = 32;
constexpr int CharCount = 96;

bool EndsWord(unsigned char ch) { return ch < '!' || ch >= 127 || ch == '~'; }
bool BreaksLine(char separator) {
  return separator == '\r' || separator == '\n' || separator == '~';
}

// Wraps TEXT by the rule of LB_WrapText on widths alone, word by word, so
// that measuring allocates nothing; with LINES, the lines' text is built too.
LB_TextShape Wrap(std::string_view text, int available, const LB_FontMetrics& font,
                  std::vector<std::string>* lines) {
  LB_TextShape shape;
  const int sw = font.Measure(" ");
  std::string line;        // the open line's text, when asked for
  int width = 0;           // the open line's width, its trailing spaces included
  std::size_t length = 0;  // and its characters
  std::size_t trailingSpaces = 0;
  bool lineOpen = false;
  const auto endLine = [&](bool trim) {
    if (trim) {
      width -= static_cast<int>(trailingSpaces) * sw;
      length -= trailingSpaces;
      if (lines) line.resize(length);
    }
    if (width > shape.widestLine) shape.widestLine = width;
    shape.lastLineWidth = width;
    ++shape.lines;
    if (lines) lines->push_back(std::move(line));
    line.clear();
    width = 0;
    length = trailingSpaces = 0;
  };
  std::size_t start = 0;
  int wordWidth = 0;  // of the word being read (its characters are all measured)
  for (std::size_t i = 0;; ++i) {
    const bool atEnd = i == text.size();
    if (!atEnd && !EndsWord(static_cast<unsigned char>(text[i]))) {
      wordWidth += font.widths[static_cast<unsigned char>(text[i]) - FirstChar];
      continue;
    }
    const std::string_view word = text.substr(start, i - start);
    const char separator = atEnd ? '\0' : text[i];
    start = i + 1;
    if (lineOpen && length > 0 && width + wordWidth + sw >= available) endLine(true);
    width += wordWidth;
    length += word.size();
    if (!word.empty()) trailingSpaces = 0;
    if (lines) line += word;
    wordWidth = 0;
    lineOpen = true;
    shape.placed = true;
    if (BreaksLine(separator)) {
      endLine(false);
      lineOpen = false;
    } else if (separator != '\0') {
      width += sw;
      ++length;
      ++trailingSpaces;
      if (lines) line += ' ';
    }
    if (atEnd) break;
  }
  if (lineOpen) endLine(false);
  return shape;
}

}  // namespace

int LB_FontMetrics::Measure(std::string_view text) const {
  int width = 0;
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c >= FirstChar && c < FirstChar + CharCount) width += widths[c - FirstChar];
  }
  return width;
}

std::string LB_ElideToWidth(const LB_FontMetrics& font, std::string_view text, int width,
                            bool middle) {
  if (font.Measure(text) <= width) return std::string(text);
  const int dots = font.Measure("...");
  // Drop characters one at a time, from the end or alternately around the
  // middle, until the rest and the dots fit.
  std::string head(text), tail;
  if (middle) {
    head = std::string(text.substr(0, text.size() / 2));
    tail = std::string(text.substr(text.size() / 2));
  }
  bool fromHead = true;
  while (!(head.empty() && tail.empty()) &&
         font.Measure(head) + dots + font.Measure(tail) > width) {
    if ((fromHead || tail.empty()) && !head.empty())
      head.pop_back();
    else
      tail.erase(0, 1);
    fromHead = !middle || !fromHead;
  }
  return head + "..." + tail;
}

std::string LB_ElideMiddle(std::string_view text, int room, const LB_FontMetrics& font) {
  if (font.Measure(text) <= room) return std::string(text);
  const int left = room - font.Measure("...");
  // The end first, to half the room; the start takes what is left.
  std::size_t tail = 0;
  while (tail < text.size() && font.Measure(text.substr(text.size() - tail - 1)) <= left / 2)
    ++tail;
  const int tailWidth = font.Measure(text.substr(text.size() - tail));
  std::size_t head = 0;
  while (head < text.size() - tail && font.Measure(text.substr(0, head + 1)) + tailWidth <= left)
    ++head;
  return std::string(text.substr(0, head)) + "..." + std::string(text.substr(text.size() - tail));
}

int LB_ControlWidth(const LB_FontMetrics& font, std::string_view shownTitle, bool button) {
  const int width = font.Measure(shownTitle) + 8;
  const int least = button ? font.Measure("XXXXX") : 0;
  return width < least ? least : width;
}

LB_WrappedText LB_WrapText(std::string_view text, int available, const LB_FontMetrics& font) {
  LB_WrappedText out;
  const LB_TextShape shape = Wrap(text, available, font, &out.lines);
  out.placed = shape.placed;
  out.widestLine = shape.widestLine;
  return out;
}

LB_TextShape LB_MeasureWrappedText(std::string_view text, int available,
                                   const LB_FontMetrics& font) {
  return Wrap(text, available, font, nullptr);
}
