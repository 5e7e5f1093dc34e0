// The subject index (categories and each question's subject) and the browse
// index (words with the questions containing them, and where each initial
// starts in that list).
#include <algorithm>
#include <cstring>

#include "db/internal.h"
#include "lib/ascii.h"
#include "lib/exit.h"
#include "lib/memory.h"

std::uint16_t SubjectCount = 0;
SubjectEntry* Subjects = nullptr;
std::uint16_t* QuestionSubject = nullptr;

std::uint16_t BrowseWordCount = 0;
BrowseEntry* BrowseWords = nullptr;
std::int16_t BrowseLetterStart[DB_BrowseLetterCount];

namespace {

// A zero count counts as a failed allocation, as for every list here.
std::uint16_t* AllocNumbers(std::uint16_t count) {
  return static_cast<std::uint16_t*>(LB_CallocTable(count * sizeof(std::uint16_t)));
}

// No letter has a start before a database is read.
const bool LettersCleared =
    (std::fill(std::begin(BrowseLetterStart), std::end(BrowseLetterStart), -1), true);

char UpperInitial(const char* word) {
  return static_cast<char>(LB_AsciiUpper(static_cast<unsigned char>(word[0])));
}

}  // namespace

void DBL_FreeIndices() {
  for (unsigned s = 0; Subjects && s < SubjectCount; ++s) LB_FreeTable(Subjects[s].questions);
  for (unsigned k = 0; BrowseWords && k < BrowseWordCount; ++k)
    LB_FreeTable(BrowseWords[k].questions);
  LB_FreeTable(Subjects);
  LB_FreeTable(BrowseWords);
  LB_FreeTable(QuestionSubject);
  Subjects = nullptr;
  BrowseWords = nullptr;
  QuestionSubject = nullptr;
  SubjectCount = 0;
  BrowseWordCount = 0;
  std::fill(std::begin(BrowseLetterStart), std::end(BrowseLetterStart), -1);
}

void DBL_ReadSubjectIndex(std::uint32_t extent) {
  QuestionSubject = AllocNumbers(QuestionCount);
  if (!QuestionSubject)
    LB_Exit("DBL_ReadSubjectIndex: Not enough memory for subject -> question map");

  const std::uint16_t count = DBL_ReadIndexWord();
  if (extent < 3 || count == 0) LB_Exit("DBL_ReadSubjectIndex: Corrupted subject index");
  if (count > DB_MaxSubjects) LB_Exit("DBL_ReadSubjectIndex: Too many subjects");

  Subjects = static_cast<SubjectEntry*>(LB_CallocTable(count * sizeof(SubjectEntry)));
  if (!Subjects) LB_Exit("DBL_ReadSubjectIndex: Not enough memory for subjects");
  SubjectCount = count;

  for (unsigned s = 0; s < count; ++s) {
    SubjectEntry& subject = Subjects[s];
    subject.name = DBL_GetDictEntry(DBL_ReadIndexWord());
    subject.questionCount = DBL_ReadIndexWord();
    subject.questions = AllocNumbers(subject.questionCount);
    if (!subject.questions) LB_Exit("DBL_ReadSubjectIndex: Not enough memory for subjects");
    for (unsigned q = 0; q < subject.questionCount; ++q) {
      const std::uint16_t number = DBL_ReadNumber(DBL_INDEX_READER);
      if (number >= QuestionCount)
        LB_Exit("DBL_ReadSubjectIndex: Illegal question # in subject index");
      subject.questions[q] = number;
      QuestionSubject[number] = static_cast<std::uint16_t>(s);  // the last subject wins
    }
  }
}

void DBL_SetBrowseLetter(char upper, int browseIndex) {
  const char* at = upper ? std::strchr(DB_BrowseLetters, upper) : nullptr;
  if (at) BrowseLetterStart[at - DB_BrowseLetters] = static_cast<std::int16_t>(browseIndex);
}

void DBL_ReadBrowseIndex(std::uint32_t extent) {
  const std::uint16_t count = DBL_ReadIndexWord();
  if (extent < 3 || count == 0) LB_Exit("DBL_ReadBrowseIndex: Corrupted browse index");

  BrowseWords = static_cast<BrowseEntry*>(LB_CallocTable(count * sizeof(BrowseEntry)));
  if (!BrowseWords) LB_Exit("DBL_ReadBrowseIndex: Not enough memory for browse index");
  BrowseWordCount = count;

  std::fill(std::begin(BrowseLetterStart), std::end(BrowseLetterStart), -1);
  char previousInitial = 0;
  for (unsigned k = 0; k < count; ++k) {
    BrowseEntry& entry = BrowseWords[k];
    entry.word = DBL_GetDictEntry(DBL_ReadIndexWord());
    // Words are sorted, so each initial is recorded at its first word; an
    // initial that comes back after another one is recorded again.
    const char initial = UpperInitial(entry.word);
    if (initial != previousInitial) {
      previousInitial = initial;
      DBL_SetBrowseLetter(initial, static_cast<int>(k));
    }
    entry.questionCount = DBL_ReadIndexWord();
    if (entry.questionCount == 0)
      LB_Exit("DBL_ReadBrowseIndex: Word \"%s\" has a zero count", entry.word);
    entry.questions = AllocNumbers(entry.questionCount);
    if (!entry.questions) LB_Exit("DBL_ReadBrowseIndex: Not enough memory for browse index");
    // Out-of-range numbers are caught when such a question is read.
    for (unsigned q = 0; q < entry.questionCount; ++q)
      entry.questions[q] = DBL_ReadNumber(DBL_INDEX_READER);
  }
}
