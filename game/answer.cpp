// Shuffling a question's answers and judging the player's choice.
#include "game/answer.h"

#include <utility>

#include "db/db.h"
#include "game/records.h"
#include "lib/random.h"

void ShuffleAnswers(QuestionRecord* question) {
  const int n = question->answerCount;
  int right = n - 1;  // as stored, the right answer is the last one
  for (int i = 0; i < n; ++i) {
    const int r = LB_RandomBelow(n);
    std::swap(question->text[8 + i], question->text[8 + r]);
    if (i == right) {
      right = r;
    } else if (r == right) {
      right = i;
    }
  }
  question->correctAnswer = static_cast<std::uint16_t>(right);

  // The Beginner statement shows the right answer a little under half the
  // time, otherwise its neighbour in the new order.
  if (LB_RandomBelow(31) & 1) {
    question->shownAnswer = static_cast<std::uint16_t>(right);
  } else if (n == 1) {
    // No wrong answer to show: the statement shows the only one there is.
    question->shownAnswer = 0;
  } else {
    question->shownAnswer = static_cast<std::uint16_t>(right == 0 ? 1 : right - 1);
  }
}

bool JudgeBeginner(const QuestionRecord* question, bool saidTrue) {
  const bool shownIsRight = question->shownAnswer == question->correctAnswer;
  return saidTrue == shownIsRight;
}

bool JudgeIntermediate(const QuestionRecord* question, int position) {
  return position == question->correctAnswer;
}

bool JudgeAnswer(const QuestionRecord* question, int level, int choice, const char* typed) {
  switch (level) {
    case LEVEL_BEGINNER:
      return JudgeBeginner(question, choice != 0);
    case LEVEL_INTERMEDIATE:
      return JudgeIntermediate(question, choice);
    default:
      return CompareAnswerText(question, typed);
  }
}
