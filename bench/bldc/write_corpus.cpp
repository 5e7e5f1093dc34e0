// Writes the benchmark's corpora to a folder, to compile and look at by
// hand: write_corpus DIR [ROWS] gives DIR/quiz.csv and DIR/messy.csv, and
// their words by kind in DIR/quiz_words.tsv and DIR/messy_words.tsv.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/bldc/messy_corpus.h"
#include "bench/bldc/quiz_corpus.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("Usage: write_corpus DIR [ROWS]\n", stderr);
    return 2;
  }
  const std::string dir = argv[1];
  const int rows = argc > 2 ? std::atoi(argv[2]) : 50000;
  WriteQuizCorpusCsv(dir + "/quiz.csv", rows, 1234);
  WriteMessyQuizCorpusCsv(dir + "/messy.csv", dir + "/messy_clean.csv", rows, 4321);
  WriteQuizCorpusVocabulary(dir + "/quiz_words.tsv", 1234);
  WriteQuizCorpusVocabulary(dir + "/messy_words.tsv", 4321);
  return 0;
}
