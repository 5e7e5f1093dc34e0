// The two read positions on the database file and the in-memory copy of its
// data area. Two handles keep the positions from disturbing each other.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "db/internal.h"
#include "lib/exit.h"
#include "lib/file_handle.h"
#include "lib/memory.h"

namespace {

using FilePtr = LB_FilePtr;

struct BlockFreer {
  void operator()(unsigned char* block) const { LB_Free(block); }
};

FilePtr IndexFile;
FilePtr DataFile;

// The cached data area: byte 0 is the data-area header's first byte.
std::unique_ptr<unsigned char, BlockFreer> DataCache;
std::size_t DataCacheSize = 0;
// Where the next cached read starts; may lie past the end after a seek.
std::uint64_t DataCachePos = 0;

// Before a database is open both readers act as empty files, so a stray
// read ends with the usual message rather than a crash.
std::size_t ReadFile(std::FILE* file, void* buffer, std::size_t count) {
  return file ? std::fread(buffer, 1, count, file) : 0;
}

void SeekFile(std::FILE* file, std::uint64_t offset) {
  if (!file) return;
  // An offset the platform cannot seek to lies past any real file: park the
  // position at the end so the next read comes up short.
  if (offset > static_cast<std::uint64_t>(INT64_MAX) ||
      fseeko(file, static_cast<off_t>(offset), SEEK_SET) != 0) {
    fseeko(file, 0, SEEK_END);
  }
}

FilePtr OpenForReading(const char* fileName) { return FilePtr(std::fopen(fileName, "rb")); }

}  // namespace

bool DBL_OpenIndexReader(const char* fileName) {
  IndexFile = OpenForReading(fileName);
  return IndexFile != nullptr;
}

bool DBL_OpenDataReader(const char* fileName) {
  DataFile = OpenForReading(fileName);
  return DataFile != nullptr;
}

void DBL_CloseReaders() {
  IndexFile.reset();
  DataFile.reset();
  DataCache.reset();
  DataCacheSize = 0;
  DataCachePos = 0;
}

// ---------------------------------------------------------------- index reader

void DBL_SeekIndex(std::uint64_t fileOffset) { SeekFile(IndexFile.get(), fileOffset); }

std::size_t DBL_ReadIndexSome(void* buffer, std::size_t count) {
  return ReadFile(IndexFile.get(), buffer, count);
}

void DBL_ReadIndex(void* buffer, std::size_t count) {
  if (DBL_ReadIndexSome(buffer, count) != count)
    LB_Exit("DBL_ReadIndex: Read past the end of the file");
}

std::uint16_t DBL_ReadIndexWord() {
  unsigned char bytes[2];
  DBL_ReadIndex(bytes, sizeof bytes);
  return DBL_Word(bytes);
}

std::uint32_t DBL_ReadIndexLong() {
  unsigned char bytes[4];
  DBL_ReadIndex(bytes, sizeof bytes);
  return DBL_Long(bytes);
}

// ---------------------------------------------------------------- data reader

void DBL_SeekDataFile(std::uint64_t fileOffset) { SeekFile(DataFile.get(), fileOffset); }

std::size_t DBL_ReadDataFileSome(void* buffer, std::size_t count) {
  return ReadFile(DataFile.get(), buffer, count);
}

bool DBL_DataFileError() { return DataFile && std::ferror(DataFile.get()) != 0; }

void DBL_SetDataCache(unsigned char* block, std::size_t size) {
  DataCache.reset(block);
  DataCacheSize = size;
  DataCachePos = 0;
}

bool DBL_IsCached() { return DataCache != nullptr; }

void DBL_SeekData(std::uint64_t fileOffset) {
  if (!DataCache) {
    DBL_SeekDataFile(fileOffset);
    return;
  }
  // Positions before the data area wrap to huge values and fail on reading.
  DataCachePos = fileOffset - DataAreaStart;
}

void DBL_ReadData(void* buffer, std::size_t count) {
  if (!DataCache) {
    if (DBL_ReadDataFileSome(buffer, count) != count)
      LB_Exit("DBL_ReadData: Read past the end of the data area");
    return;
  }
  if (DataCachePos > DataCacheSize || count > DataCacheSize - DataCachePos)
    LB_Exit("DBL_ReadData: Read past the end of the data area");
  std::copy_n(DataCache.get() + DataCachePos, count, static_cast<unsigned char*>(buffer));
  DataCachePos += count;
}

// ---------------------------------------------------------------- numbers

std::uint16_t DBL_ReadNumber(DBL_Reader reader) {
  unsigned value = 0;
  unsigned shift = 0;
  unsigned char byte;
  do {
    if (reader == DBL_DATA_READER)
      DBL_ReadData(&byte, 1);
    else
      DBL_ReadIndex(&byte, 1);
    // Groups beyond the 16th bit are dropped; a long run of continuation
    // bytes must not shift past the value's width.
    if (shift < 16) value |= static_cast<unsigned>(byte & 0x7F) << shift;
    shift += 7;
  } while (byte & 0x80);
  return static_cast<std::uint16_t>(value);
}
