/*
 * Prints a readable report of an already opened question database, reading only the state the
 * database reader holds after opening and its question and resource calls. The callers run
 * DumpHeaders, DumpSubjects, DumpBrowseWords and DumpResources in turn for the summary, then
 * DumpQuestion once for each question asked for. Every function writes to the stream it is given,
 * and multi-line texts are indented under their labels by PrintIndented.
 */
#include "tools/bldump/dump.h"

#include <cstring>

#include "db/extras_format.h"
#include "db/internal.h"

namespace {

// Callers pass the loop index of a text slot, so the slot is always within the table; the table's
// names show that slots from index 8 on hold the answers.
const char* SlotName(int slot) {
  static const char* const names[DB_SlotCount] = {"question", "hint",     "reference", "text 3",
                                                  "text 4",   "text 5",   "text 6",    "text 7",
                                                  "answer 1", "answer 2", "answer 3",  "answer 4",
                                                  "answer 5", "answer 6", "answer 7",  "answer 8"};
  return names[slot];
}

// Texts may hold line breaks; continue them indented under their label.
void PrintIndented(std::FILE* out, const char* text, const char* indent) {
  // After each line break that is not the last character, the indent is written, so continuation
  // lines line up under the label: "a\nb" prints "a", a line break, the indent, then "b". A single
  // line break always ends the text, so a text that already ends in '\n' leaves an empty line.
  for (const char* c = text; *c; ++c) {
    std::fputc(*c, out);
    if (*c == '\n' && c[1]) std::fputs(indent, out);
  }
  std::fputc('\n', out);
}

// Only a count of exactly 1 takes the singular, so zero prints as "0 questions".
const char* Plural(unsigned count, const char* one, const char* many) {
  return count == 1 ? one : many;
}

}  // namespace

// Every value printed comes from the reader after the database was opened; ", cached" appears only
// once the in-memory copy is in use.
void DumpHeaders(std::FILE* out, const char* fileName) {
  std::fprintf(out, "Database      %s\n", fileName);
  std::fprintf(out, "Index area    version %u\n", static_cast<unsigned>(IndexFormatVersion));
  std::fprintf(out, "Data area     at offset %llu, %lu bytes, version %u%s\n",
               static_cast<unsigned long long>(DataAreaStart),
               static_cast<unsigned long>(DataAreaSize), static_cast<unsigned>(DataFormatVersion),
               DBL_IsCached() ? ", cached" : "");
  std::fprintf(out, "Questions     %u\n", static_cast<unsigned>(QuestionCount));
  std::fprintf(out, "Dictionary    %u words\n", static_cast<unsigned>(DictionaryWordCount));
  std::fprintf(out, "Subjects      %u\n", static_cast<unsigned>(SubjectCount));
  std::fprintf(out, "Browse words  %u\n", static_cast<unsigned>(BrowseWordCount));
}

void DumpSubjects(std::FILE* out) {
  std::fprintf(out, "\nSubjects\n");
  // The numbers printed are the same subject indices that DumpQuestion shows for each question.
  for (unsigned s = 0; s < SubjectCount; ++s) {
    const unsigned count = Subjects[s].questionCount;
    std::fprintf(out, "  %2u  %s  (%u %s)\n", s, Subjects[s].name, count,
                 Plural(count, "question", "questions"));
  }
}

void DumpBrowseWords(std::FILE* out) {
  std::fprintf(out, "\nBrowse words\n");
  for (unsigned k = 0; k < BrowseWordCount; ++k) {
    const unsigned count = BrowseWords[k].questionCount;
    std::fprintf(out, "  %s  (%u %s)\n", BrowseWords[k].word, count,
                 Plural(count, "question", "questions"));
  }
  std::fprintf(out, "  Initials:");
  // A negative start marks a letter that no browse word begins with, so only the letters in use
  // are listed, e.g. " A=0 B=12".
  for (int i = 0; i < DB_BrowseLetterCount; ++i)
    if (BrowseLetterStart[i] >= 0)
      std::fprintf(out, " %c=%d", DB_BrowseLetters[i], BrowseLetterStart[i]);
  std::fprintf(out, "\n");
}

void DumpResources(std::FILE* out) {
  std::fprintf(out, "\nResources\n");
  DBL_ResourceEntry entry;
  int count = 0;
  // Resources form a chain: each entry gives the offset of the next, and the walk stops when no
  // entry can be read at the current offset.
  for (std::uint64_t at = ResourceListStart; DBL_ReadResourceEntry(at, entry);
       at = entry.nextOffset) {
    std::fprintf(out, "  %-4s  %5u bytes  ", entry.tag, static_cast<unsigned>(entry.length));
    ++count;
    // The accepted forms are shown with their questions.
    if (std::strncmp(entry.tag, DB_ExtrasTagPrefix, 2) == 0) {
      std::fprintf(out, "(accepted forms: see the questions)\n");
      continue;
    }
    // ResourcePtr owns the text read for this entry and releases it at the end of each pass.
    ResourcePtr text(DBL_ReadResourceText(entry));
    PrintIndented(out, text.get(), "                     ");
  }
  if (count == 0) std::fprintf(out, "  (none)\n");
}

void DumpQuestion(std::FILE* out, int number) {
  QuestionPtr question(DB_ReadQuestion(number));
  const unsigned subject = question->subject;
  // A subject number outside the subject table prints as "?" instead of indexing past the table.
  std::fprintf(out, "\nQuestion #%d  subject %u (%s)  contents %04Xh  %u %s\n", number, subject,
               subject < SubjectCount ? Subjects[subject].name : "?",
               static_cast<unsigned>(question->contents),
               static_cast<unsigned>(question->answerCount),
               Plural(question->answerCount, "answer", "answers"));
  // As stored, the right answer is the last one, so with 4 answers the mark goes on the fourth
  // answer slot.
  const int rightSlot = DB_FirstAnswerSlot + question->answerCount - 1;
  for (int slot = 0; slot < DB_SlotCount; ++slot) {
    // Empty slots are left out.
    if (!question->text[slot]) continue;
    std::fprintf(out, "  %2d %-10s%s ", slot, SlotName(slot), slot == rightSlot ? "*" : " ");
    PrintIndented(out, question->text[slot], "                 ");
  }
  static const char* const Marks[] = {
      nullptr, "it refers to its choices", "its right answer says all the others are right",
      "its right answer says none of the others is", "its right answer is too long to type"};
  // A mark of 0 prints nothing; marks 1 to 4 index the table, and any higher value is reported as
  // unknown.
  if (question->playMark)
    std::fprintf(out, "     %-10s  with its answers shown at every level: %s\n", "plays",
                 question->playMark < 5 ? Marks[question->playMark] : "a mark of a newer bldc");
  const char* form = question->alsoAccepted;
  // The accepted forms lie back to back, each ending in its own NUL; stepping by strlen + 1
  // reaches the next one, and only the first is labelled "also".
  for (int f = 0; form && f < question->alsoCount; ++f, form += std::strlen(form) + 1)
    std::fprintf(out, "     %-10s  %s\n", f == 0 ? "also" : "", form);
}
