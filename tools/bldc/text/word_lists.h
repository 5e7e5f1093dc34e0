// Word lists of general English that bldc consults when it picks the words
// a player browses by and the words that say what a question is about.
// Every word is given in lower case.
#pragma once

#include <string_view>

// The lists a word is on, as bits: one look-up for all of them.
enum WordKind : unsigned {
  kFillerWord = 1,
  kQuizFrameWord = 2,
  kGeneralWord = 4,
  kCalendarWord = 8,
  kNumberWord = 16,
  kUnitWord = 32,
};
unsigned WordKinds(std::string_view lower);
// Any list but the units: a word of every subject alike.
inline constexpr unsigned kEverydayWord =
    kFillerWord | kQuizFrameWord | kGeneralWord | kCalendarWord | kNumberWord;

// Filler: articles, pronouns, prepositions, auxiliaries ("the", "which",
// "called" ...).
bool IsFillerWord(std::string_view lower);
// Words quiz questions are framed with rather than about ("first",
// "famous", "largest", "year" ...).
bool IsQuizFrameWord(std::string_view lower);
// Words of every subject alike: common verbs and their forms, adverbs,
// adjectives of degree and time ("actually", "found", "large" ...), and
// contractions written without their apostrophe ("didnt", "ive").
bool IsGeneralWord(std::string_view lower);
// Months and days of the week.
bool IsCalendarWord(std::string_view lower);
// Numbers in words: "one" to "twenty", the tens, "hundred", "dozen" ...
bool IsNumberWord(std::string_view lower);
// Units of measure, whole and abbreviated, singular and plural ("km",
// "miles", "days", "kg", "degrees").
bool IsUnitWord(std::string_view lower);
