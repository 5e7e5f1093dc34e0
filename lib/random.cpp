#include "lib/random.h"

namespace {
// The classic linear congruential generator of C run-time libraries: a
// 32-bit state, 15 bits of output. Seeding with the same value always
// gives the same game.
unsigned long RandomState = 1;
}  // namespace

void LB_SeedRandom(unsigned seed) { RandomState = seed; }

int LB_Random() {
  RandomState = (RandomState * 1103515245UL + 12345UL) & 0xFFFFFFFFUL;
  return static_cast<int>((RandomState >> 16) & 0x7FFF);
}

int LB_RandomBelow(int n) {
  return static_cast<int>((static_cast<long>(LB_Random()) * n) / 32768L);
}
