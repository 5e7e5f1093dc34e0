// The ways the typed-answer judge reads a text. The usual one reduces each
// word to its sound code and drops the filler words; a right answer made of
// filler words alone ("The ohm", "Au", "Tea") is read with its words spelled
// out, so that typing "the" or "a" does not answer it.
#pragma once

#include "game/answer.h"
#include "game/answer_words.h"

struct AnswerReading {
  bool soundCodes = true;   // words by sound code; else as spelled
  bool dropFillers = true;  // the elimination list's words go
  HyphenReading hyphens = HyphenReading::Spaced;
};

// Normalises TEXT in place as READING says; NormaliseAnswer is the usual
// reading.
void NormaliseReading(char text[AnswerTextSize], const AnswerReading& reading);
