// bldump --try N TEXT: shows how the Advanced level sees a typed answer.
// Both texts are normalised exactly as the game does, with ADVELIM.TXT found
// where the game finds it (beside the database, in the current folder, then
// the data folders); without that file a warning says the filler words are
// not being dropped.
#include "tools/bldump/try_answer.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include <string>

#include "db/db.h"
#include "game/answer.h"
#include "lib/data_files.h"

namespace {

constexpr const char* WordListName = "ADVELIM.TXT";

bool WordListPresent() {
  std::FILE* file = std::fopen(LB_FindDataFile(WordListName).c_str(), "r");
  if (!file) return false;
  std::fclose(file);
  return true;
}

}  // namespace

int BldumpTry(int questionNumber, const char* text) {
  if (!WordListPresent())
    std::fprintf(stderr,
                 "bldump: warning: no %s beside the database, in the current directory or the data "
                 "folders; judging without the word list, "
                 "so filler words count\n",
                 WordListName);
  ReadElimination();
  QuestionPtr question(DB_ReadQuestion(questionNumber));
  // As stored, before any shuffle, the right answer is the last one.
  question->correctAnswer = static_cast<std::uint16_t>(question->answerCount - 1);
  const char* right = question->text[8 + question->correctAnswer];
  const bool accepted = CompareAnswerText(question.get(), text);

  char rightForm[AnswerTextSize];
  char typedForm[AnswerTextSize];
  NormaliseCopy(right, rightForm);
  NormaliseCopy(text, typedForm);

  std::printf("right answer: \"%s\"\n  normalised: \"%s\"\n", right ? right : "", rightForm);
  std::printf("typed:        \"%s\"\n  normalised: \"%s\"\n", text, typedForm);
  std::printf("%s\n", accepted ? "accepted" : "rejected");
  return accepted ? TryAccepted : TryRejected;
}
