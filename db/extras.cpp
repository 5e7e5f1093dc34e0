// Reading the per-question extras (extras_format.h) when the database is
// opened: the pieces are joined into one table, checked whole, and each
// question's record is found by its number when the question is read.
#include <algorithm>
#include <cstring>
#include <vector>

#include "db/extras_format.h"
#include "db/internal.h"
#include "lib/exit.h"
#include "lib/memory.h"

namespace {

unsigned char* Stream = nullptr;   // the pieces joined, unscrambled
std::uint32_t* Records = nullptr;  // offset of each record in Stream
std::uint32_t RecordCount = 0;

[[noreturn]] void Corrupted() { LB_Exit("DBL_ReadExtras: Corrupted accepted forms"); }

// Which piece a tag names, or -1 for any other tag.
int PieceOf(const char* tag) {
  if (tag[0] != DB_ExtrasTagPrefix[0] || tag[1] != DB_ExtrasTagPrefix[1] || !tag[2] || !tag[3] ||
      tag[4])
    return -1;
  char expected[5];
  const auto digit = [](char c) {
    return c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'Z' ? c - 'A' + 10 : -1;
  };
  if (digit(tag[2]) < 0 || digit(tag[3]) < 0) return -1;
  const int piece = digit(tag[2]) * 36 + digit(tag[3]);
  DB_ExtrasTag(piece, expected);
  return std::strcmp(expected, tag) == 0 ? piece : -1;
}

// Walks the stream of SIZE bytes; with OFFSETS, notes where each record
// starts. Returns the record count; a stream that breaks its layout ends
// the program.
std::uint32_t Walk(const unsigned char* stream, std::size_t size, std::uint32_t* offsets) {
  if (size < 2) Corrupted();
  if (DBL_Word(stream) > DB_ExtrasVersion)
    LB_Exit("Sorry, this database requires a newer version of Brainlark");
  std::uint32_t count = 0;
  long last = -1;
  for (std::size_t at = 2; at < size;) {
    if (size - at < 4) Corrupted();
    const std::uint16_t question = DBL_Word(stream + at);
    if (question <= last || question >= QuestionCount) Corrupted();
    last = question;
    if (offsets) offsets[count] = static_cast<std::uint32_t>(at);
    ++count;
    const unsigned forms = stream[at + 3];
    at += 4;
    for (unsigned f = 0; f < forms; ++f) {
      const void* end = std::memchr(stream + at, 0, size - at);
      if (!end) Corrupted();
      const auto length =
          static_cast<std::size_t>(static_cast<const unsigned char*>(end) - (stream + at));
      if (length == 0 || length > DB_FormMaxLength) Corrupted();
      at += length + 1;
    }
  }
  return count;
}

}  // namespace

void DBL_ReadExtras() {
  DBL_FreeExtras();
  // The pieces, wherever they stand in the list, in piece order.
  std::vector<DBL_ResourceEntry> pieces;
  std::size_t size = 0;
  DBL_ResourceEntry entry;
  for (std::uint64_t at = ResourceListStart; DBL_ReadResourceEntry(at, entry);
       at = entry.nextOffset) {
    const int piece = PieceOf(entry.tag);
    if (piece < 0) continue;
    if (piece != static_cast<int>(pieces.size())) Corrupted();  // missing, repeated or out of order
    pieces.push_back(entry);
    size += entry.length;
  }
  if (pieces.empty()) return;

  Stream = static_cast<unsigned char*>(LB_CallocTable(size));
  if (!Stream) LB_Exit("DBL_ReadExtras: Not enough memory for accepted forms");
  std::size_t filled = 0;
  for (const DBL_ResourceEntry& piece : pieces) {
    char* text = DBL_ReadResourceText(piece);
    std::memcpy(Stream + filled, text, piece.length);
    LB_Free(text);
    filled += piece.length;
  }
  const std::uint32_t count = Walk(Stream, size, nullptr);
  if (count == 0) return;
  Records = static_cast<std::uint32_t*>(LB_CallocTable(count * sizeof(std::uint32_t)));
  if (!Records) LB_Exit("DBL_ReadExtras: Not enough memory for accepted forms");
  RecordCount = Walk(Stream, size, Records);
}

void DBL_FreeExtras() {
  LB_FreeTable(Records);
  LB_FreeTable(Stream);
  Records = nullptr;
  Stream = nullptr;
  RecordCount = 0;
}

void DBL_FillExtras(int number, QuestionRecord* question) {
  const std::uint32_t* begin = Records;
  const std::uint32_t* end = Records + RecordCount;
  const std::uint32_t* found =
      std::lower_bound(begin, end, number,
                       [](std::uint32_t offset, int n) { return DBL_Word(Stream + offset) < n; });
  if (found == end || DBL_Word(Stream + *found) != number) return;
  const unsigned char* record = Stream + *found;
  question->playMark = record[2];
  question->alsoCount = record[3];
  question->alsoAccepted = record[3] ? reinterpret_cast<const char*>(record + 4) : nullptr;
}
