// The elimination list as the normaliser reads it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

struct EliminationEntry {
  const char* text;  // zero-terminated, never empty
  std::size_t length;
  // The byte values of the text, a bit each: a text that lacks one of them
  // cannot hold this entry.
  std::array<std::uint64_t, 4> bytes;
};

// The entries in list order, and their count.
const EliminationEntry* EliminationEntries();
int EliminationCount();
