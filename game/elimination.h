// The elimination list as the normaliser reads it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

struct EliminationEntry {
  const char* text;  // zero-terminated, never empty
  std::size_t length;
  // The line's first word in capitals, as spelled; empty for a line that
  // does not begin with a letter (whose TEXT is the line itself). A word's
  // sound code stands for a whole word of an answer, a raw line for any
  // stretch of the coded answer.
  const char* word;
  std::size_t wordLength;
  // The byte values of the text, a bit each: a text that lacks one of them
  // cannot hold this entry.
  std::array<std::uint64_t, 4> bytes;
};

// The entries in list order, and their count.
const EliminationEntry* EliminationEntries();
int EliminationCount();
