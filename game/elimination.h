// The elimination list as the normaliser reads it.
#pragma once

#include <cstddef>

struct EliminationEntry {
  const char* text;  // zero-terminated, never empty
  std::size_t length;
};

// The entries in list order, and their count.
const EliminationEntry* EliminationEntries();
int EliminationCount();
