// The reader's internal routines and state, shared by the files of db/ and
// by bldump, which shows what the game itself reads. Game code uses db/db.h.
#pragma once

#include <cstddef>
#include <cstdint>

#include "db/db.h"

// ---------------------------------------------------------------- file (reader.cpp)

// The two read positions on the open file: the index reader serves the
// header, the sections and the resource list; the data reader the question
// texts and the cache.
enum DBL_Reader { DBL_INDEX_READER, DBL_DATA_READER };

// Opens NAME twice; false when it cannot be opened.
bool DBL_OpenIndexReader(const char* fileName);
bool DBL_OpenDataReader(const char* fileName);
void DBL_CloseReaders();

// Index reader. DBL_ReadIndex ends the program when the file is too short;
// DBL_ReadIndexSome returns how many bytes it got.
void DBL_SeekIndex(std::uint64_t fileOffset);
void DBL_ReadIndex(void* buffer, std::size_t count);
std::size_t DBL_ReadIndexSome(void* buffer, std::size_t count);
std::uint16_t DBL_ReadIndexWord();
std::uint32_t DBL_ReadIndexLong();

// Data reader: on the file, or on the memory copy once the data area is
// cached. Reads past the end of the file or the copy end the program.
void DBL_SeekData(std::uint64_t fileOffset);
void DBL_ReadData(void* buffer, std::size_t count);
// The raw file under the data reader, for the header checks and the cache.
std::size_t DBL_ReadDataFileSome(void* buffer, std::size_t count);
void DBL_SeekDataFile(std::uint64_t fileOffset);
bool DBL_DataFileError();

// Installs BLOCK (SIZE bytes, from LB_Alloc) as the data area's copy; the
// reader owns it from then on.
void DBL_SetDataCache(unsigned char* block, std::size_t size);
bool DBL_IsCached();

// One variable-length number from either reader; the low 16 bits count.
std::uint16_t DBL_ReadNumber(DBL_Reader reader);

// Little-endian fields out of a byte buffer.
inline std::uint16_t DBL_Word(const unsigned char* p) {
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
inline std::uint32_t DBL_Long(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// ---------------------------------------------------------------- header (open.cpp)

struct QuestionIndexEntry {
  std::uint32_t textOffset;  // from the data-area header's first byte
  std::uint16_t contents;    // bit i: text slot i is stored
};

extern std::uint64_t DataAreaStart;      // file offset of the data-area header
extern std::uint32_t DataAreaSize;       // header included
extern std::uint64_t ResourceListStart;  // file offset of the first resource entry
// The question index is kept as the file has it, six bytes a question.
QuestionIndexEntry DBL_QuestionEntry(unsigned number);  // number < QuestionCount
extern std::uint16_t IndexFormatVersion;
extern std::uint16_t DataFormatVersion;

// ---------------------------------------------------------------- progress (progress.cpp)

void DBL_ProgressBegin(const char* message);
void DBL_ProgressStatus(const char* text);
void DBL_ProgressEnd();

// ---------------------------------------------------------------- dictionary (dictionary.cpp)

extern std::uint16_t DictionaryWordCount;
void DBL_ReadDictionary(std::uint32_t extent);
const char* DBL_GetDictEntry(std::uint16_t id);
void DBL_FreeDictionary();

// ---------------------------------------------------------------- indices (indices.cpp)

void DBL_ReadSubjectIndex(std::uint32_t extent);
void DBL_ReadBrowseIndex(std::uint32_t extent);
void DBL_SetBrowseLetter(char upper, int browseIndex);
void DBL_FreeIndices();

// ---------------------------------------------------------------- resources (resource.cpp)

// One entry of the resource list, as stored.
struct DBL_ResourceEntry {
  char tag[DB_ResourceTagSize + 1];  // zero-padded; empty at the end of the list
  std::uint16_t length;
  std::uint64_t dataOffset;  // file offset of the scrambled data
  std::uint64_t nextOffset;  // file offset of the next entry
};
// Reads the entry at FILEOFFSET with the index reader; false at the list's end.
bool DBL_ReadResourceEntry(std::uint64_t fileOffset, DBL_ResourceEntry& entry);
// The entry's text, unscrambled, as DB_ReadResource returns it.
char* DBL_ReadResourceText(const DBL_ResourceEntry& entry);

// ---------------------------------------------------------------- extras (extras.cpp)

// Reads the accepted forms and play marks (extras_format.h) from the
// resource list; a database without them has none.
void DBL_ReadExtras();
void DBL_FreeExtras();
// Points QUESTION's alsoAccepted and alsoCount at question NUMBER's forms,
// and sets its playMark.
void DBL_FillExtras(int number, QuestionRecord* question);
