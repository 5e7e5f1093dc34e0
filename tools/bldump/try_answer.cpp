// bldump --try N TEXT: shows how the Advanced level sees a typed answer.
// Both texts are normalised exactly as the game does (with ADVELIM.TXT from
// the current directory when it is there). Exit code 0 when TEXT would be
// accepted, 2 when it would be rejected.
#include "tools/bldump/try_answer.h"

#include <cstdio>
#include <cstring>

#include "db/db.h"
#include "game/answer.h"

int BldumpTry(int questionNumber, const char* text) {
  ReadElimination();
  QuestionPtr question(DB_ReadQuestion(questionNumber));
  // As stored, before any shuffle, the right answer is the last one.
  const char* right = question->text[8 + question->answerCount - 1];

  char rightForm[AnswerTextSize];
  char typedForm[AnswerTextSize];
  NormaliseCopy(right, rightForm);
  NormaliseCopy(text, typedForm);
  const bool accepted = std::strcmp(rightForm, typedForm) == 0;

  std::printf("right answer: \"%s\"\n  normalised: \"%s\"\n", right ? right : "", rightForm);
  std::printf("typed:        \"%s\"\n  normalised: \"%s\"\n", text, typedForm);
  std::printf("%s\n", accepted ? "accepted" : "rejected");
  return accepted ? 0 : 2;
}
