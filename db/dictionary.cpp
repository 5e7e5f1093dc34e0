// The dictionary: every distinct piece of question text stored once; texts
// are sequences of word ids. One block holds the words, a table points at
// each of them.
#include <algorithm>
#include <cstring>

#include "db/internal.h"
#include "lib/exit.h"
#include "lib/memory.h"

std::uint16_t DictionaryWordCount = 0;

namespace {

// Word id k starts at WordBlock + WordTable[k - 1]; the block is below
// 65,000 bytes, so 16 bits reach every word.
std::uint16_t* WordTable = nullptr;
char* WordBlock = nullptr;

// The file hands the block over in pieces a 16-bit reader could take.
constexpr std::size_t ReadPiece = 32767;

}  // namespace

void DBL_FreeDictionary() {
  LB_FreeTable(WordTable);
  LB_FreeTable(WordBlock);
  WordTable = nullptr;
  WordBlock = nullptr;
  DictionaryWordCount = 0;
}

void DBL_ReadDictionary(std::uint32_t extent) {
  const std::uint16_t wordCount = DBL_ReadIndexWord();
  if (extent < 3 || wordCount == 0) LB_Exit("DBL_ReadDictionary: Corrupted dictionary");

  // The block runs to the next section's start, so it also takes in that
  // section's link, which is never used.
  const std::uint32_t blockSize = extent - 2;
  if (blockSize >= DB_DictionaryLimit) LB_Exit("DBL_ReadDictionary: Dictionary too large");

  WordTable = static_cast<std::uint16_t*>(LB_CallocTable(wordCount * sizeof(std::uint16_t)));
  WordBlock = WordTable ? static_cast<char*>(LB_CallocTable(blockSize)) : nullptr;
  if (!WordTable || !WordBlock) LB_Exit("DBL_ReadDictionary: Not enough memory for dictionary");

  for (std::size_t done = 0; done < blockSize;) {
    const std::size_t piece = std::min<std::size_t>(ReadPiece, blockSize - done);
    if (DBL_ReadIndexSome(WordBlock + done, piece) != piece)
      LB_Exit("DBL_ReadDictionary: Dictionary read failed");
    done += piece;
  }

  // Every word must end inside the block, or later lookups would run off it.
  const char* word = WordBlock;
  const char* const end = WordBlock + blockSize;
  for (unsigned k = 0; k < wordCount; ++k) {
    const void* zero =
        word < end ? std::memchr(word, 0, static_cast<std::size_t>(end - word)) : nullptr;
    if (!zero) LB_Exit("DBL_ReadDictionary: Corrupted dictionary");
    WordTable[k] = static_cast<std::uint16_t>(word - WordBlock);
    word = static_cast<const char*>(zero) + 1;
  }
  DictionaryWordCount = wordCount;
}

const char* DBL_GetDictEntry(std::uint16_t id) {
  if (id == 0) LB_Exit("DBL_GetDictEntry: nil id");
  if (id > DictionaryWordCount)
    LB_Exit("DBL_GetDictEntry: Invalid id %u", static_cast<unsigned>(id));
  return WordBlock + WordTable[id - 1];
}
