// A synthetic quiz corpus shaped like a real one, for measuring the
// compiler: questions built from the frames quiz writers reuse ("What is
// the capital of ...", "In which year did ..."), real English function
// words around made-up content words and names with a Zipf distribution,
// each subject with its own set of names, and answers of one kind per
// question (four years, four names, four numbers) as a real multiple-choice
// question has. Deterministic for a given seed.
#pragma once

#include <string>

// Writes ROWS spreadsheet rows (subject, question, answer, three wrong
// answers, hint, reference) to PATH; every question is distinct.
void WriteQuizCorpusCsv(const std::string& path, int rows, unsigned seed);

// Writes the words of the corpus of SEED to PATH, one a line with what it
// is to a reader looking for a topic (tab, then "topic", "weak" or
// "filler"), to judge the browse words by.
void WriteQuizCorpusVocabulary(const std::string& path, unsigned seed);

// What the compiler compares to find duplicate questions and answers:
// letters and digits only, lower case.
std::string CorpusKey(const std::string& s);
// S as one CSV field, quoted when it must be.
std::string CsvField(const std::string& s);
