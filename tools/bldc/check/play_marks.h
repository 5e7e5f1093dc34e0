// Which questions cannot be answered by typing, so that the game shows
// their answers at every level: a question that refers to its choices
// ("Which of these ...", "Which of the following ...", "... except?",
// "listed below", "Which statement is true?"), a right answer that speaks
// of the others ("All of these", "None of the above", "Both", "Neither"),
// and a right answer of five or more words that count (filler words
// aside) with no accepted form shorter than that.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "db/extras_format.h"
#include "tools/bldc/check/checks.h"
#include "tools/bldc/check/judged_texts.h"

// A right answer of this many words that count is too long to type.
inline constexpr std::size_t kTooLongToType = 5;

// The play mark of question Q (its forms settled), judged with JUDGED.
DB_PlayMark PlayMarkOf(const CheckedQuestion& q, JudgedTexts& judged);

// Whether a question's text refers to its choices.
bool RefersToChoices(std::string_view question);
// DB_PlayChoicesAllOfThem or DB_PlayChoicesNoneOfThem for a right answer
// that speaks of the others, else DB_PlayAsLevel.
DB_PlayMark SpeaksOfOthers(std::string_view answer);
