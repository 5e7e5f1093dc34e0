// Judging a typed answer: the right answer and the typed text, each read
// the same way, must come out the same.
#include <cstring>

#include "db/db.h"
#include "game/answer.h"
#include "game/answer_reading.h"
#include "game/text_class.h"

namespace {

bool IsBlank(const char* text) {
  for (; *text; ++text)
    if (!IsAnswerSpace(static_cast<unsigned char>(*text))) return false;
  return true;
}

// SOURCE cut to a working text and read as READING says.
void Read(const char* source, const AnswerReading& reading, char text[AnswerTextSize]) {
  std::strncpy(text, source, AnswerTextSize - 1);
  text[AnswerTextSize - 1] = '\0';
  NormaliseReading(text, reading);
}

// Whether the texts read alike with hyphens read as HYPHENS. The right
// answer's reading decides how both are read: the usual one, unless it
// leaves nothing of the right answer; then the words spelled out without
// the filler words; and if that leaves nothing either, every word.
bool ReadAlike(const char* right, const char* typed, HyphenReading hyphens) {
  static constexpr AnswerReading Readings[] = {{true, true, HyphenReading::Spaced},
                                               {false, true, HyphenReading::Spaced},
                                               {false, false, HyphenReading::Spaced}};
  char rightForm[AnswerTextSize];
  char typedForm[AnswerTextSize];
  for (AnswerReading reading : Readings) {
    reading.hyphens = hyphens;
    Read(right, reading, rightForm);
    if (rightForm[0] == '\0' && reading.dropFillers) continue;
    Read(typed, reading, typedForm);
    return std::strcmp(rightForm, typedForm) == 0;
  }
  return false;
}

// Upper case, as the words are read.
void Upper(const char* source, char text[AnswerTextSize]) {
  std::size_t i = 0;
  for (; i < AnswerTextSize - 1 && source[i]; ++i)
    text[i] = static_cast<char>(AnswerUpper(static_cast<unsigned char>(source[i])));
  text[i] = '\0';
}

}  // namespace

bool AnswerMatches(const char* right, const char* typed) {
  if (right == nullptr || typed == nullptr || IsBlank(typed)) return false;
  if (ReadAlike(right, typed, HyphenReading::Spaced)) return true;
  // "Spider-Man" typed as "Spiderman", "email" as "e-mail": words joined by
  // a hyphen may also be typed as one.
  char upperRight[AnswerTextSize];
  char upperTyped[AnswerTextSize];
  Upper(right, upperRight);
  Upper(typed, upperTyped);
  return (HasJoiningHyphen(upperRight) || HasJoiningHyphen(upperTyped)) &&
         ReadAlike(right, typed, HyphenReading::Joined);
}

bool CompareAnswerText(const QuestionRecord* question, const char* typed) {
  if (AnswerMatches(question->text[8 + question->correctAnswer], typed)) return true;
  const char* form = question->alsoAccepted;
  for (int f = 0; form != nullptr && f < question->alsoCount; ++f, form += std::strlen(form) + 1)
    if (AnswerMatches(form, typed)) return true;
  return false;
}
