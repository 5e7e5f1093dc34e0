// The browse index: the words a player can look questions up by. They are
// the words that lead to a topic — the names, places, works, teams, events
// and key terms a set asks about — found in the questions and their right
// answers, judged from the set itself: how a word is written inside
// sentences, how its questions gather in a few subjects where filler
// spreads over all of them alike, and whether it is only the first name
// before a surname. Sorted the way the game's letter table expects.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/bldc/check/checks.h"
#include "tools/bldc/text/word_lists.h"

struct BrowseWord {
  std::string word;
  std::vector<std::uint16_t> questions;  // ascending
};

// The browse column shows 14 characters and a three-digit count.
inline constexpr std::size_t kBrowseWordMax = 14;
// A word found in more questions than this is too common to step
// through; a small database allows an eighth of its questions, at least 25.
inline constexpr std::size_t kBrowseQuestionsMax = 500;
// At most this many words: a list a player can find his way in with the
// letter keys, which covers most questions of a large set.
inline constexpr std::size_t kBrowseWordsMax = 1500;
// The lists hold at most two entries per question on average (at least
// 20,000), so the index stays a small part of a large database.
inline constexpr std::size_t kBrowsePostingsPerQuestion = 2;
inline constexpr std::size_t kBrowsePostingsMin = 20000;

// Picks the words that lead to topics, those leading to the most questions
// first, until their dictionary entries would take more than BUDGET bytes,
// their lists grow past the postings limit or there are kBrowseWordsMax of
// them; returns them sorted without regard to case (digits before letters).
// The forms of one word (plural and possessive "s": Olympic and Olympics)
// are one browse word, shown in its most common spelling.
std::vector<BrowseWord> ChooseBrowseWords(const CheckedDatabase& db, std::size_t budget);
