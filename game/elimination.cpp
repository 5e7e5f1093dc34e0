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
#include "lib/text_file.h"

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

// A list saved as UTF-16 or UTF-32 (an editor's "Unicode" option, with or
// without its byte-order mark), with a UTF-8 byte-order mark or with old
// Mac line ends is read as plain text, by the rules bldc reads its sources
// with: the words that matter are ASCII, so what such a list says is what
// a plain one says.
std::string AsText(const std::string& bytes) {
  std::string text = LB_TextAsUtf8(bytes);
  LB_NormaliseLineEnds(text);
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
  std::FILE* file = std::fopen(fileName, "rb");
  if (file == nullptr) return;

  const std::string source = AsText(ReadWhole(file));
  std::fclose(file);

  // The block holds each entry's text and then its word, both
  // zero-terminated; the list's limit counts the texts alone.
  std::string block;
  std::size_t listSize = 0;
  for (const std::string& line : SplitLines(source)) {
    if (line.empty()) continue;
    const LineEntry entry = EntryForLine(line);
    // A blank line, or whitespace before a non-letter, gives no entry; it
    // is skipped so that the words after it still count.
    if (entry.text.empty()) continue;
    if (listSize + entry.text.size() + 3 >= ListLimit) {
      LB_Exit(
          "ReadElimination: Word list too long: the entries read from %s pass the limit of %zu "
          "bytes",
          fileName, ListLimit - 1);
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
