// Reading one question: its index entry leads to a record in the data area
// holding, for each stored slot, a count and that many dictionary word ids.
#include <cstring>
#include <memory>

#include "db/internal.h"
#include "lib/exit.h"
#include "lib/memory.h"

namespace {

struct BlockFreer {
  void operator()(char* block) const { LB_Free(block); }
};
using Buffer = std::unique_ptr<char, BlockFreer>;

// Decodes one slot's text at the data position into a new exact-size block.
char* DBL_ReadText(int number) {
  Buffer work(static_cast<char*>(LB_Alloc(DB_TextBufferSize)));
  if (!work) LB_Exit("DB_ReadQuestion: String alloc failed for question #%d", number);

  unsigned char countBytes[2];
  DBL_ReadData(countBytes, sizeof countBytes);
  const auto wordCount = static_cast<std::int16_t>(DBL_Word(countBytes));

  std::size_t length = 0;
  for (int w = 0; w < wordCount; ++w) {
    const char* word = DBL_GetDictEntry(DBL_ReadNumber(DBL_DATA_READER));
    const std::size_t wordLength = std::strlen(word);
    // Words follow one another with no separator; the text must still fit
    // the work buffer with its zero byte.
    if (wordLength >= DB_TextBufferSize - length)
      LB_Exit("DB_ReadQuestion: Text too long in question #%d", number);
    std::memcpy(work.get() + length, word, wordLength);
    length += wordLength;
  }
  work.get()[length] = '\0';

  char* text = static_cast<char*>(LB_Alloc(length + 1));
  if (!text) LB_Exit("DB_ReadQuestion: String realloc failed for question #%d", number);
  std::memcpy(text, work.get(), length + 1);
  return text;
}

}  // namespace

QuestionRecord* DB_ReadQuestion(int number) {
  if (number < 0 || number >= QuestionCount)
    LB_Exit("DB_ReadQuestion: Invalid question #%d", number);

  // Held until it is handed over, so a fatal error that unwinds (tests,
  // tools) frees what was read so far.
  QuestionPtr question(static_cast<QuestionRecord*>(LB_Calloc(sizeof(QuestionRecord))));
  if (!question) LB_Exit("DB_ReadQuestion: Not enough memory for question #%d", number);

  const QuestionIndexEntry entry = DBL_QuestionEntry(static_cast<unsigned>(number));
  if (entry.textOffset == 0) LB_Exit("DB_ReadQuestion: Question #%d has a zero offset", number);
  if (entry.contents == 0) LB_Exit("DB_ReadQuestion: Question #%d has zero qci", number);

  DBL_SeekData(DataAreaStart + entry.textOffset);
  question->contents = entry.contents;
  for (int slot = 0; slot < DB_SlotCount; ++slot) {
    if (!(entry.contents & (1u << slot))) continue;
    question->text[slot] = DBL_ReadText(number);
    if (slot >= DB_FirstAnswerSlot) ++question->answerCount;
  }
  if (question->answerCount == 0) LB_Exit("DB_ReadQuestion: Question #%d has no answers", number);

  question->subject = QuestionSubject[number];
  DBL_FillExtras(number, question.get());
  return question.release();
}

void DB_FreeQuestion(QuestionRecord* question) {
  if (!question) return;
  for (char* text : question->text) LB_Free(text);
  LB_Free(question);
}
