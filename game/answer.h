// Shuffling a question's answers and judging the player's answer at each
// level. Typed answers are compared loosely: case, punctuation and spacing
// do not count, number words equal digits, words compare by sound code and
// filler words from ADVELIM.TXT are ignored.
#pragma once

#include <cstddef>
#include <string_view>

struct QuestionRecord;

// Working texts of the typed-answer comparison: 511 characters and a zero.
inline constexpr std::size_t AnswerTextSize = 512;
// Longest sound code: a letter and four digits.
inline constexpr int SoundCodeMax = 5;

// Reads ADVELIM.TXT from the current directory (no file: an empty list).
void ReadElimination();
// The same from a given file; tests and tools.
void ReadEliminationFile(const char* fileName);
// Empties the elimination list.
void ClearElimination();

// Reorders the answers at random and sets correctAnswer and shownAnswer.
// A right answer that speaks of the others ("All of these") is never the
// one shown at Beginner level.
void ShuffleAnswers(QuestionRecord* question);

// The level a question is played at when LEVEL is chosen: a question that
// cannot be answered by typing (its playMark says so) is played at
// Advanced as at Intermediate, its answers shown as lettered choices.
int PlayedLevel(const QuestionRecord* question, int level);

// Whether two answers are True and False, or Yes and No, in either order
// and any case: a true/false question, which the Beginner level asks as it
// stands instead of as a statement about one of its answers.
bool IsTrueFalsePair(std::string_view first, std::string_view second);
// The same of a question's answers; YESNO (when given) tells Yes and No.
bool IsTrueFalseQuestion(const QuestionRecord* question, bool* yesNo = nullptr);

// Beginner: the player asserted the shown answer is right (true) or wrong;
// for a true/false question, that its right answer is True (or Yes); for
// a question whose right answer is "All of these" ("None of the above"),
// that the other answer shown is right (wrong).
bool JudgeBeginner(const QuestionRecord* question, bool saidTrue);
// Intermediate: the player chose the answer at POSITION (shuffled order).
bool JudgeIntermediate(const QuestionRecord* question, int position);
// Advanced: the typed text against the right answer and the other forms
// of it that the database accepts.
bool CompareAnswerText(const QuestionRecord* question, const char* typed);

// Whether typing TYPED is judged right for the right answer RIGHT: what
// CompareAnswerText does with the question's right answer, for tools and
// checks that hold the texts alone.
bool AnswerMatches(const char* right, const char* typed);

// Whether the punctuation character at TEXT[AT] (a zero-terminated text)
// makes a different answer, and so is kept by the judge: a minus sign that
// starts a number ("-273" is not "273"), a decimal point between digits
// ("7.5" is not "75"), and + or - ending a word ("AB+" and "AB-" are
// different blood groups, "C++" is not "C"). Any other punctuation is
// dropped.
bool KeptPunctuation(const char* text, std::size_t at);

// Judges by level (LEVEL_*): CHOICE is 1/0 for True/False at Beginner
// level, the chosen position at Intermediate; TYPED is used at Advanced.
bool JudgeAnswer(const QuestionRecord* question, int level, int choice, const char* typed);

// The sound code of the word at TEXT[POSITION] (leading whitespace
// skipped) into CODE (SoundCodeMax characters and a zero). Returns the
// position after the word; when the first non-whitespace character is not
// a letter, CODE is empty and POSITION comes back unchanged.
int SoundCode(const char* text, int position, char code[SoundCodeMax + 1]);

// Normalises TEXT in place. TEXT is a working text of AnswerTextSize bytes;
// whatever would not fit it is cut off.
void NormaliseAnswer(char text[AnswerTextSize]);

// Copies SOURCE (cut to 511 characters) into a working text and normalises
// it; what both sides of CompareAnswerText do.
void NormaliseCopy(const char* source, char text[AnswerTextSize]);
