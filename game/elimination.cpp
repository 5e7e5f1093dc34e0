// The elimination list: filler words of typed answers, kept as sound codes
// (or, for a line that does not begin with a letter, the line itself).
#include "game/elimination.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "game/answer.h"
#include "game/text_class.h"
#include "lib/data_files.h"
#include "lib/exit.h"
#include "lib/memory.h"
#include "lib/utf8.h"

namespace {

// The list must stay below this size with one separator per entry and the
// final terminator.
constexpr std::size_t ListLimit = 32768;
constexpr std::size_t LineMax = 127;

struct BlockFree {
  void operator()(char* block) const { LB_Free(block); }
};

std::unique_ptr<char, BlockFree> listBlock;
std::vector<EliminationEntry> entries;

// A list saved as UTF-16 (an editor's "Unicode" option) or with a UTF-8
// byte-order mark is turned into plain 8-bit text: the words that matter
// are ASCII, so what a UTF-16 list says is what a plain one says.
std::string AsText(std::string bytes) {
  const bool little = bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE';
  const bool big = bytes.size() >= 2 && bytes[0] == '\xFE' && bytes[1] == '\xFF';
  if (!little && !big) {
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) bytes.erase(0, 3);
    return bytes;
  }
  std::string text;
  unsigned long high = 0;  // a pending high surrogate
  for (std::size_t at = 2; at + 1 < bytes.size(); at += 2) {
    const unsigned char a = static_cast<unsigned char>(bytes[at]);
    const unsigned char b = static_cast<unsigned char>(bytes[at + 1]);
    const unsigned long unit = little ? (a | (b << 8)) : ((a << 8) | b);
    if (unit >= 0xD800 && unit < 0xDC00) {
      high = unit;
      continue;
    }
    if (unit >= 0xDC00 && unit < 0xE000) {
      if (high != 0) LB_AppendUtf8(text, 0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00));
    } else {
      LB_AppendUtf8(text, unit);
    }
    high = 0;
  }
  return text;
}

// Splits the file into lines of at most LineMax characters without their
// line end, as a line reader with a 128-byte buffer sees them: the rest of
// a longer line comes back as the next line, and a line holding a zero
// byte ends there (the stored entries are zero-terminated).
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t newline = text.find('\n', at);
    const std::size_t end = newline == std::string::npos ? text.size() : newline;
    const std::size_t length = std::min(end - at, LineMax);
    std::string line = text.substr(at, length);
    at += length;
    if (at == newline) ++at;  // the line end itself; a cut line goes on
    line.resize(std::strlen(line.c_str()));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
  }
  return lines;
}

std::string ReadWhole(std::FILE* file) {
  std::string bytes;
  char buffer[4096];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
  return bytes;
}

struct LineEntry {
  std::string text;
  std::string word;  // the first word as spelled; empty for a raw line
};

LineEntry EntryForLine(std::string line) {
  for (char& c : line) c = static_cast<char>(AnswerUpper(static_cast<unsigned char>(c)));
  char code[SoundCodeMax + 1];
  SoundCode(line.c_str(), 0, code);
  const unsigned char first = static_cast<unsigned char>(line[0]);
  if (!IsAnswerLetter(first) && !IsAnswerSpace(first)) return {line, ""};
  std::size_t start = 0;
  while (start < line.size() && IsAnswerSpace(static_cast<unsigned char>(line[start]))) ++start;
  std::size_t end = start;
  while (end < line.size() && IsAnswerLetter(static_cast<unsigned char>(line[end]))) ++end;
  return {code, line.substr(start, end - start)};
}

}  // namespace

void ClearElimination() {
  entries.clear();
  listBlock.reset();
}

void ReadEliminationFile(const char* fileName) {
  ClearElimination();
  std::FILE* file = std::fopen(fileName, "r");
  if (file == nullptr) return;

  const std::string text = AsText(ReadWhole(file));
  std::fclose(file);

  // The block holds each entry's text and then its word, both
  // zero-terminated; the list's limit counts the texts alone.
  std::string block;
  std::size_t listSize = 0;
  for (const std::string& line : SplitLines(text)) {
    if (line.empty()) continue;
    const LineEntry entry = EntryForLine(line);
    // A blank line, or whitespace before a non-letter, gives no entry; it
    // is skipped so that the words after it still count.
    if (entry.text.empty()) continue;
    if (listSize + entry.text.size() + 3 >= ListLimit) {
      LB_Exit("ReadElimination: Word list too long");
    }
    listSize += entry.text.size() + 1;
    block += entry.text;
    block.push_back('\0');
    block += entry.word;
    block.push_back('\0');
  }

  if (block.empty()) return;
  listBlock.reset(static_cast<char*>(LB_Alloc(block.size())));
  if (!listBlock) LB_Exit("ReadElimination: Out of memory!");
  std::memcpy(listBlock.get(), block.data(), block.size());
  for (std::size_t at = 0; at < block.size();) {
    const char* text = listBlock.get() + at;
    const std::size_t length = std::strlen(text);
    const char* word = text + length + 1;
    const std::size_t wordLength = std::strlen(word);
    EliminationEntry entry{text, length, word, wordLength, {}};
    for (std::size_t i = 0; i < length; ++i) {
      const auto c = static_cast<unsigned char>(text[i]);
      entry.bytes[c >> 6] |= std::uint64_t{1} << (c & 63);
    }
    entries.push_back(entry);
    at += length + 1 + wordLength + 1;
  }
}

void ReadElimination() { ReadEliminationFile(LB_FindDataFile("ADVELIM.TXT").c_str()); }

const EliminationEntry* EliminationEntries() { return entries.data(); }
int EliminationCount() { return static_cast<int>(entries.size()); }
