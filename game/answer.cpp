// Shuffling a question's answers and judging the player's choice.
#include "game/answer.h"

#include <utility>

#include "db/db.h"
#include "db/extras_format.h"
#include "game/records.h"
#include "game/text_class.h"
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
  // "Answer: All of these" says nothing: its neighbour is shown instead.
  const bool speaksOfOthers = question->playMark == DB_PlayChoicesAllOfThem ||
                              question->playMark == DB_PlayChoicesNoneOfThem;
  if (speaksOfOthers && n > 1 && question->shownAnswer == right)
    question->shownAnswer = static_cast<std::uint16_t>(right == 0 ? 1 : right - 1);
}

int PlayedLevel(const QuestionRecord* question, int level) {
  return level == LEVEL_ADVANCED && question->playMark != DB_PlayAsLevel ? LEVEL_INTERMEDIATE
                                                                         : level;
}

namespace {

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsAnswerSpace(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  while (!text.empty() && IsAnswerSpace(static_cast<unsigned char>(text.back())))
    text.remove_suffix(1);
  return text;
}

bool SameLetters(std::string_view text, std::string_view upper) {
  if (text.size() != upper.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (AnswerUpper(static_cast<unsigned char>(text[i])) != static_cast<unsigned char>(upper[i]))
      return false;
  return true;
}

// 1 for True or Yes, 0 for False or No, -1 for anything else.
int TruthOf(std::string_view answer) {
  answer = Trimmed(answer);
  if (SameLetters(answer, "TRUE")) return 1;
  if (SameLetters(answer, "FALSE")) return 0;
  if (SameLetters(answer, "YES")) return 3;
  if (SameLetters(answer, "NO")) return 2;
  return -1;
}

}  // namespace

bool IsTrueFalsePair(std::string_view first, std::string_view second) {
  const int a = TruthOf(first), b = TruthOf(second);
  return a >= 0 && b >= 0 && a / 2 == b / 2 && a != b;
}

bool IsTrueFalseQuestion(const QuestionRecord* question, bool* yesNo) {
  const bool pair = question->answerCount == 2 && question->text[8] && question->text[9] &&
                    IsTrueFalsePair(question->text[8], question->text[9]);
  if (yesNo) *yesNo = pair && TruthOf(question->text[8]) >= 2;
  return pair;
}

bool JudgeBeginner(const QuestionRecord* question, bool saidTrue) {
  if (IsTrueFalseQuestion(question))
    return saidTrue == (TruthOf(question->text[8 + question->correctAnswer]) % 2 == 1);
  // Every other answer is right, or none is.
  if (question->playMark == DB_PlayChoicesAllOfThem) return saidTrue;
  if (question->playMark == DB_PlayChoicesNoneOfThem)
    return saidTrue == (question->shownAnswer == question->correctAnswer);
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
