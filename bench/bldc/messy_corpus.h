// The quiz-style corpus made as messy as public question sets are: curly
// quotes, accented names, symbols, invisible characters, over-long
// questions and answers, duplicates written a little differently,
// true/false rows with a single wrong answer, repeated answers, rows that
// lost a cell, and the odd emoji. Deterministic for a given seed.
#pragma once

#include <string>

// Writes ROWS rows to PATH (header: subject, question, answer, wrong1 ..
// wrong3, hint, reference), built from a clean corpus written to CLEANPATH.
void WriteMessyQuizCorpusCsv(const std::string& path, const std::string& cleanPath, int rows,
                             unsigned seed);
