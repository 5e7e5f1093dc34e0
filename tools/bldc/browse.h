// The browse index: the words a player can look questions up by. They are
// the meaningful words and the numbers of each question and its right
// answer — no filler words, nothing a 14-character list column cannot show,
// nothing so common that its list would be useless — sorted the way the
// game's letter table expects.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/bldc/checks.h"

struct BrowseWord {
  std::string word;
  std::vector<std::uint16_t> questions;  // ascending
};

// The browse column shows 14 characters and a three-digit count; a word
// found in more than 250 questions is too common to step through.
inline constexpr std::size_t kBrowseWordMax = 14;
inline constexpr std::size_t kBrowseQuestionsMax = 250;
// The lists hold at most two entries per question on average (at least
// 20,000), so the index stays a small part of a large database.
inline constexpr std::size_t kBrowsePostingsPerQuestion = 2;
inline constexpr std::size_t kBrowsePostingsMin = 20000;

// True for English filler words ("the", "which", "called" ...), given in
// lower case.
bool IsFillerWord(std::string_view lower);

// Picks the words, specific ones first (see browse.cpp), until their
// dictionary entries would take more than BUDGET bytes or their lists grow
// past the postings limit; returns them sorted without regard to case
// (digits before letters).
std::vector<BrowseWord> ChooseBrowseWords(const CheckedDatabase& db, std::size_t budget);
