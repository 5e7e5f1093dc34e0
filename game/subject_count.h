// Counting the questions a subject can still give.
#pragma once

#include <cstdint>

#include "game/records.h"

// For every subject of the open database: the number of distinct questions
// it lists, that it owns (QuestionSubject names it) and whose marker is 0.
// This is what the subject's remaining count must be; a question listed
// twice, or under two subjects, is counted once, by its owner, so the count
// never exceeds what the selection walk can find. Subjects beyond the
// database get 0.
void CountFreeQuestions(const std::uint8_t* markers, std::uint16_t counts[MaxSubjects]);
