// The program's one random generator: values 0 to 32,767.
#pragma once

void LB_SeedRandom(unsigned seed);
int LB_Random();
// (LB_Random() * n) / 32,768: a value 0 .. n-1 for n >= 1.
int LB_RandomBelow(int n);

// For tests that pin a rule's boundary: a seed after which the DRAW-th call
// of LB_Random (counted from 1) returns VALUE (0 .. 32,767).
unsigned LB_SeedGiving(int value, int draw);
