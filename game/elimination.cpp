// The elimination list: filler words of typed answers, kept as sound codes
// (or, for a line that does not begin with a letter, the line itself).
#include "game/elimination.h"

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

// Reads one line of at most LineMax characters without its line end; the
// rest of a longer line is dropped. False at the end of the file.
bool ReadLine(std::FILE* file, std::string& line) {
  line.clear();
  int c;
  bool any = false;
  while ((c = std::fgetc(file)) != EOF) {
    any = true;
    if (c == '\n') break;
    if (line.size() < LineMax) line.push_back(static_cast<char>(c));
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return any;
}

std::string EntryForLine(std::string line) {
  for (char& c : line) c = static_cast<char>(AnswerUpper(static_cast<unsigned char>(c)));
  char code[SoundCodeMax + 1];
  SoundCode(line.c_str(), 0, code);
  const unsigned char first = static_cast<unsigned char>(line[0]);
  if (IsAnswerLetter(first) || IsAnswerSpace(first)) return code;
  return line;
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

  std::string block;
  std::string line;
  while (ReadLine(file, line)) {
    if (line.empty()) continue;
    const std::string entry = EntryForLine(line);
    // A blank line, or whitespace before a non-letter, gives no entry; it
    // is skipped so that the words after it still count.
    if (entry.empty()) continue;
    if (block.size() + entry.size() + 3 >= ListLimit) {
      std::fclose(file);
      LB_Exit("ReadElimination: Word list too long");
    }
    block += entry;
    block.push_back('\0');
  }
  std::fclose(file);

  if (block.empty()) return;
  listBlock.reset(static_cast<char*>(LB_Alloc(block.size())));
  if (!listBlock) LB_Exit("ReadElimination: Out of memory!");
  std::memcpy(listBlock.get(), block.data(), block.size());
  for (std::size_t at = 0; at < block.size();) {
    const char* text = listBlock.get() + at;
    const std::size_t length = std::strlen(text);
    entries.push_back({text, length});
    at += length + 1;
  }
}

void ReadElimination() { ReadEliminationFile(LB_FindDataFile("ADVELIM.TXT").c_str()); }

const EliminationEntry* EliminationEntries() { return entries.data(); }
int EliminationCount() { return static_cast<int>(entries.size()); }
