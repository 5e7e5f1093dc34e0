/*
 * Rebuilds each subject's count of unused questions from the markers, counting a question once and
 * only under the subject QuestionSubject names, so duplicated listings never inflate a count.
 */
#include "game/subject_count.h"

#include <algorithm>
#include <vector>

#include "db/db.h"

void CountFreeQuestions(const std::uint8_t* markers, std::uint16_t counts[MaxSubjects]) {
  std::fill(counts, counts + MaxSubjects, 0);
  std::vector<std::uint8_t> counted(QuestionCount, 0);
  const int subjects = std::min<int>(SubjectCount, MaxSubjects);
  for (int s = 0; s < subjects; ++s) {
    const SubjectEntry& entry = Subjects[s];
    for (unsigned i = 0; i < entry.questionCount; ++i) {
      const std::uint16_t q = entry.questions[i];
      if (QuestionSubject[q] != s || markers[q] || counted[q]) continue;
      counted[q] = 1;
      ++counts[s];
    }
  }
}
