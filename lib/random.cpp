#include "lib/random.h"

namespace {
// The classic linear congruential generator of C run-time libraries: a
// 32-bit state, 15 bits of output. Seeding with the same value always
// gives the same game.
constexpr unsigned long Multiplier = 1103515245UL;
constexpr unsigned long Increment = 12345UL;
unsigned long RandomState = 1;

// The multiplier's inverse modulo 2^32 (it is odd), by Newton's steps.
unsigned long InverseMultiplier() {
  unsigned long inverse = Multiplier;
  for (int i = 0; i < 5; ++i) inverse = (inverse * (2 - Multiplier * inverse)) & 0xFFFFFFFFUL;
  return inverse;
}
}  // namespace

void LB_SeedRandom(unsigned seed) { RandomState = seed; }

int LB_Random() {
  RandomState = (RandomState * Multiplier + Increment) & 0xFFFFFFFFUL;
  return static_cast<int>((RandomState >> 16) & 0x7FFF);
}

int LB_RandomBelow(int n) {
  return static_cast<int>((static_cast<long>(LB_Random()) * n) / 32768L);
}

unsigned LB_SeedGiving(int value, int draw) {
  // The state that gives VALUE, then the generator's steps undone.
  unsigned long state = static_cast<unsigned long>(value & 0x7FFF) << 16;
  const unsigned long inverse = InverseMultiplier();
  for (int i = 0; i < draw; ++i) state = ((state - Increment) * inverse) & 0xFFFFFFFFUL;
  return static_cast<unsigned>(state);
}
