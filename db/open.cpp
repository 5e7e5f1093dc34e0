// Opening the database: the file header, both area headers, the question
// index, then the chain of sections each loader reads from.
#include <cstdio>
#include <cstring>
#include <string>

#include "db/internal.h"
#include "lib/data_files.h"
#include "lib/exit.h"
#include "lib/memory.h"

char DatabaseName[128] = "";

std::uint16_t QuestionCount = 0;

namespace {
unsigned char* QuestionIndex = nullptr;  // QuestionCount entries as stored
}  // namespace

QuestionIndexEntry DBL_QuestionEntry(unsigned number) {
  const unsigned char* entry = QuestionIndex + number * DB_QuestionIndexEntrySize;
  return {DBL_Long(entry), DBL_Word(entry + 4)};
}
std::uint64_t DataAreaStart = 0;
std::uint32_t DataAreaSize = 0;
std::uint64_t ResourceListStart = 0;
std::uint16_t IndexFormatVersion = 0;
std::uint16_t DataFormatVersion = 0;

namespace {

const char* const NewerVersionMessage =
    "Sorry, this database requires a newer version of Brainlark";

bool HasMagic(const unsigned char* header, const char* magic) {
  return std::memcmp(header, magic, DB_MagicSize) == 0;
}

std::uint64_t StoredToFile(std::uint32_t stored) {
  return static_cast<std::uint64_t>(stored) + DB_StoredPositionBase;
}

// A section's extent runs from its first byte to the next section's. Links
// that go backwards give 0, which the loaders reject as corrupted.
std::uint32_t Extent(std::uint64_t start, std::uint64_t next) {
  if (next <= start) return 0;
  std::uint64_t extent = next - start;
  return extent > UINT32_MAX ? UINT32_MAX : static_cast<std::uint32_t>(extent);
}

// Steps 2-3: the data reader, the file header and the data-area header.
void DBL_CheckDataArea(const char* name, const std::string& fileName) {
  if (!DBL_OpenDataReader(fileName.c_str()))
    LB_Exit("Error: Couldn't open %s for reading", fileName.c_str());

  unsigned char fileHeader[8];
  unsigned char header[DB_AreaHeaderSize];
  bool complete = DBL_ReadDataFileSome(fileHeader, sizeof fileHeader) == sizeof fileHeader;
  if (complete) {
    DataAreaStart = StoredToFile(DBL_Long(fileHeader + DB_FileDataPositionOffset));
    DataAreaSize = DBL_Long(fileHeader + DB_FileDataSizeOffset);
    DBL_SeekDataFile(DataAreaStart);
    complete = DBL_ReadDataFileSome(header, sizeof header) == sizeof header;
  }
  // A file too short to hold the header is no database either.
  if (!complete || !HasMagic(header, DB_DataMagic))
    LB_Exit("Error: %s.BLD is corrupted or not a Brainlark database", name);
  DataFormatVersion = DBL_Word(header + DB_MagicSize);
  if (DataFormatVersion > DB_MaxFormatVersion) LB_Exit("%s", NewerVersionMessage);
}

// Step 4: the index reader and the index-area header.
void DBL_CheckIndexArea(const std::string& fileName) {
  if (!DBL_OpenIndexReader(fileName.c_str()))
    LB_Exit("Error: Couldn't open %s for reading", fileName.c_str());
  unsigned char header[DB_AreaHeaderSize];
  DBL_SeekIndex(DB_IndexHeaderOffset);
  if (DBL_ReadIndexSome(header, sizeof header) != sizeof header || !HasMagic(header, DB_IndexMagic))
    LB_Exit("Error: .BLD file is corrupted or not a Brainlark database");
  IndexFormatVersion = DBL_Word(header + DB_MagicSize);
  if (IndexFormatVersion > DB_MaxFormatVersion) LB_Exit("%s", NewerVersionMessage);
}

// Step 6: the question index, six bytes per question.
void DBL_ReadQuestionIndex() {
  QuestionCount = DBL_ReadIndexWord();
  const std::size_t size = static_cast<std::size_t>(QuestionCount) * DB_QuestionIndexEntrySize;
  QuestionIndex = static_cast<unsigned char*>(LB_CallocTable(size));
  if (!QuestionIndex) LB_Exit("Not enough memory to read question index");
  DBL_ReadIndex(QuestionIndex, size);
}

// Moves to a section and reads its link: the file offset of the next one.
std::uint64_t DBL_EnterSection(std::uint64_t sectionStart) {
  DBL_SeekIndex(sectionStart);
  return StoredToFile(DBL_ReadIndexLong());
}

}  // namespace

void DB_Startup() {}
void DB_Shutdown() {}

void DB_OpenDatabase(const char* name) {
  DB_CloseDatabase();

  std::string message = std::string("Opening database \"") + name + "\"";
  DBL_ProgressBegin(message.c_str());

  // "quiz.bld" as well as "QUIZ.BLD": the extension in any case.
  const std::string fileName = LB_CompanionFile(name, ".BLD");
  DBL_CheckDataArea(name, fileName);
  DBL_CheckIndexArea(fileName);

  DBL_SeekIndex(DB_IndexDictionaryLinkOffset);
  const std::uint64_t dictionaryStart = StoredToFile(DBL_ReadIndexLong());
  DBL_ProgressStatus("Please wait... [Question Index]");
  DBL_ReadQuestionIndex();

  const std::uint64_t subjectStart = DBL_EnterSection(dictionaryStart);
  DBL_ProgressStatus("Please wait... [Word Dictionary]");
  DBL_ReadDictionary(Extent(dictionaryStart, subjectStart));

  const std::uint64_t browseStart = DBL_EnterSection(subjectStart);
  DBL_ProgressStatus("Please wait... [Subject Index]");
  DBL_ReadSubjectIndex(Extent(subjectStart, browseStart));

  const std::uint64_t resourceStart = DBL_EnterSection(browseStart);
  ResourceListStart = resourceStart + DB_SectionLinkSize;
  DBL_ProgressStatus("Please wait... [Browse Index]");
  DBL_ReadBrowseIndex(Extent(browseStart, resourceStart));

  DBL_EnterSection(resourceStart);  // its link leads nowhere
  DBL_ReadExtras();
  DBL_ProgressEnd();
}

void DB_CloseDatabase() {
  DBL_FreeExtras();
  DBL_FreeIndices();
  DBL_FreeDictionary();
  LB_FreeTable(QuestionIndex);
  QuestionIndex = nullptr;
  QuestionCount = 0;
  DataAreaStart = 0;
  DataAreaSize = 0;
  ResourceListStart = 0;
  IndexFormatVersion = 0;
  DataFormatVersion = 0;
  DBL_CloseReaders();
}
