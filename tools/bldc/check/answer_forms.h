// The other forms of a right answer that a player may type: the author's
// ("also:" lines, an "also accept" column) and those bldc derives from the
// answer and its question — a person's surname for a full name, the full
// name where the question or hint gives it, a name with or without its
// generic word ("Pacific" / "Pacific Ocean", "Lake Baikal" / "Baikal"),
// and singular or plural. No form may accept a wrong answer of its
// question: each is tried with the game's own judge, so the elimination
// list the game will use must be loaded.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "tools/bldc/check/checks.h"
#include "tools/bldc/check/judged_texts.h"
#include "tools/bldc/diagnostics.h"
#include "tools/bldc/read/source.h"
#include "tools/bldc/text/text_hash.h"

struct FormCounts {
  std::size_t questions = 0;      // questions that have a form
  std::size_t authors = 0;        // the authors' forms kept
  std::size_t derived = 0;        // forms derived
  std::size_t authorDropped = 0;  // authors' forms that accepted a wrong answer
};

// Which of some words the database writes in lower case somewhere in its
// questions and hints: the common nouns, which may be made singular or
// plural (a name that is always capitalized is not). The words asked
// about are named first, then the texts are read once.
class CommonWords {
 public:
  void Want(std::string_view lowerWord);
  void Scan(std::string_view text);
  bool Has(std::string_view lowerWord) const;

 private:
  TextIndex wanted_;
  std::vector<bool> found_;  // by the word's number in wanted_
};

// The forms bldc derives for question Q (the right answer last among its
// answers), best first, before they are checked against its wrong answers;
// COMMON must know the words WantedWords names for Q.
std::vector<std::string> DeriveForms(const CheckedQuestion& q, const CommonWords& common,
                                     JudgedTexts& judged);
// Whether a wrong answer of Q has a word the judge takes for WORD: typed
// alone, WORD would not tell the right answer from it ("Flax" beside
// "Kate Flax").
bool SharedWithWrong(const CheckedQuestion& q, std::string_view word, JudgedTexts& judged);
// A particle of a person's name: van, von, de, da ...
bool IsNameParticle(std::string_view word);
// Whether Q asks for a person: "who", or a word such as composer, queen or
// explorer's in its text. Only then is a name's last word a surname a
// player may type alone.
bool AsksForPerson(const CheckedQuestion& q);

// Names to COMMON the words DeriveForms asks it about for Q.
void WantedWords(const CheckedQuestion& q, CommonWords& common);

// Settles the forms of every question of DB: the author's that would accept
// a wrong answer are dropped with a warning, those that add nothing are
// dropped silently, and (DERIVE) the derived ones that pass are added.
// JUDGED keeps the readings for the stages after, judged with the same list.
FormCounts SettleForms(CheckedDatabase& db, const Corpus& corpus, bool derive, Diagnostics& diags,
                       JudgedTexts& judged);
