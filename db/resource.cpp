// Named texts: a list of tagged, scrambled entries searched from its start on
// every call (they are few and read rarely).
#include <cstring>

#include "db/internal.h"
#include "lib/exit.h"
#include "lib/memory.h"

bool DBL_ReadResourceEntry(std::uint64_t fileOffset, DBL_ResourceEntry& entry) {
  // Clearing the whole tag first keeps every byte past the tag bytes read at zero, so the tag
  // stays a terminated string.
  std::memset(entry.tag, 0, sizeof entry.tag);
  DBL_SeekIndex(fileOffset);
  DBL_ReadIndex(entry.tag, DB_ResourceTagSize);
  // A tag beginning with a zero byte ends the list, and the entry's other fields are left as they
  // were.
  if (entry.tag[0] == '\0') return false;
  entry.length = DBL_ReadIndexWord();
  // Data follows the fixed header, and the next entry follows the data: for an entry at offset 100
  // with an h-byte header and length 20, data starts at 100+h and the next entry at 120+h.
  entry.dataOffset = fileOffset + DB_ResourceEntryHeaderSize;
  entry.nextOffset = entry.dataOffset + entry.length;
  return true;
}

char* DBL_ReadResourceText(const DBL_ResourceEntry& entry) {
  // Calloc's extra zeroed byte terminates the text, which the XOR loop below never touches; the
  // caller frees it with DB_FreeResource.
  auto* text = static_cast<unsigned char*>(LB_Calloc(entry.length + 1u));
  if (!text) LB_Exit("DB_ReadResource: Not enough memory for %s", entry.tag);
  DBL_SeekIndex(entry.dataOffset);
  if (DBL_ReadIndexSome(text, entry.length) != entry.length) {
    LB_Free(text);
    LB_Exit("DBL_ReadIndex: Read past the end of the file");
  }
  for (std::size_t i = 0; i < entry.length; ++i) text[i] ^= DB_ResourceScramble;
  return reinterpret_cast<char*>(text);
}

char* DB_ReadResource(const char* tag) {
  DBL_ResourceEntry entry;
  // The first entry whose tag matches wins, so a later duplicate is never returned; an unknown tag
  // gives nullptr.
  for (std::uint64_t at = ResourceListStart; DBL_ReadResourceEntry(at, entry);
       at = entry.nextOffset)
    if (std::strcmp(entry.tag, tag) == 0) return DBL_ReadResourceText(entry);
  return nullptr;
}

void DB_FreeResource(char* text) { LB_Free(text); }
