#include "lib/text_layout.h"

#include <cstdio>
#include <memory>

namespace {

constexpr int FirstChar = 32;
constexpr int CharCount = 96;
constexpr int HeaderWords = 3;  // height, bytes per row, descent

struct Word {
  std::string_view text;
  char separator;  // '\0' at the end of the text
};

bool EndsWord(unsigned char ch) { return ch < '!' || ch >= 127 || ch == '~'; }
bool BreaksLine(char separator) {
  return separator == '\r' || separator == '\n' || separator == '~';
}

std::vector<Word> SplitWords(std::string_view text) {
  std::vector<Word> words;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (EndsWord(static_cast<unsigned char>(text[i]))) {
      words.push_back({text.substr(start, i - start), text[i]});
      start = i + 1;
    }
  }
  words.push_back({text.substr(start), '\0'});
  return words;
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

int LB_FontMetrics::Measure(std::string_view text) const {
  int width = 0;
  for (unsigned char c : text)
    if (c >= FirstChar && c < FirstChar + CharCount) width += widths[c - FirstChar];
  return width;
}

bool LB_ReadFontMetrics(const std::string& path, LB_FontMetrics& metrics, std::string& error) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    error = "cannot open the font " + path;
    return false;
  }
  unsigned char header[2 * HeaderWords + CharCount];
  if (std::fread(header, 1, sizeof header, file.get()) != sizeof header) {
    error = "the font " + path + " is truncated";
    return false;
  }
  const auto word = [&](int k) { return header[2 * k] | header[2 * k + 1] << 8; };
  const int height = static_cast<short>(word(0));
  if (height <= 0 || height > 31) {
    error = "the font " + path + " has a height of " + std::to_string(height) + " rows";
    return false;
  }
  metrics.height = height;
  metrics.descent = word(2);
  for (int i = 0; i < CharCount; ++i) metrics.widths[i] = header[2 * HeaderWords + i];
  return true;
}

int LB_ControlWidth(const LB_FontMetrics& font, std::string_view shownTitle, bool button) {
  const int width = font.Measure(shownTitle) + 8;
  const int least = button ? font.Measure("XXXXX") : 0;
  return width < least ? least : width;
}

LB_WrappedText LB_WrapText(std::string_view text, int available, const LB_FontMetrics& font) {
  LB_WrappedText out;
  const int sw = font.Measure(" ");
  std::string line;
  bool lineOpen = false;
  const auto endLine = [&](bool trim) {
    if (trim)
      while (!line.empty() && line.back() == ' ') line.pop_back();
    const int width = font.Measure(line);
    if (width > out.widestLine) out.widestLine = width;
    out.lines.push_back(std::move(line));
    line.clear();
  };
  for (const Word& word : SplitWords(text)) {
    if (lineOpen && !line.empty() && font.Measure(line) + font.Measure(word.text) + sw >= available)
      endLine(true);
    line += word.text;
    lineOpen = true;
    out.placed = true;
    if (BreaksLine(word.separator)) {
      endLine(false);
      lineOpen = false;
    } else if (word.separator != '\0') {
      line += ' ';
    }
  }
  if (lineOpen) endLine(false);
  return out;
}
