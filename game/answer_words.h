// The typed-answer judge's reading of whole words, before the letters are
// reduced to sound codes: hyphens, abbreviations of names, numbers said in
// words and numbers that follow a name. Used by normalise.cpp only.
#pragma once

#include <cstdint>

#include "game/answer.h"

// How a hyphen between two words is read. Spaced: as a space ("Moby-Dick"
// is "Moby Dick"). Joined: dropped, as if the words were written together
// ("Spider-Man" is "Spiderman"), except next to a number word, which stays
// a word of its own ("twenty-seven" is 27 either way).
enum class HyphenReading : std::uint8_t { Spaced, Joined };

// Whether TEXT (upper case) has a hyphen that the two readings treat
// differently: one between two letters with no number word beside it.
bool HasJoiningHyphen(const char* text);

// Rewrites TEXT (upper case, a working text of AnswerTextSize bytes) word by
// word; whatever would not fit is cut off:
//  - hyphens between letters or digits as HYPHENS says;
//  - "ST" and "MT" (with or without a stop) before a name as SAINT, MOUNT;
//  - a phrase of number words as its value: TWENTY SEVEN, ONE HUNDRED AND
//    EIGHTY, A HUNDRED, FIFTEEN HUNDRED, 3 MILLION; each number followed by
//    a space, as the number-word table writes them;
//  - after a word, a Roman numeral (VIII, XI, XX, but no lone L, C, D or M)
//    or THE and an ordinal (THE EIGHTH, THE TWENTY THIRD, THE 8TH) as its
//    number: HENRY VIII, HENRY THE EIGHTH and HENRY 8 read alike.
void ReadAnswerWords(char text[AnswerTextSize], HyphenReading hyphens);
