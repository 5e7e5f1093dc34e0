// Laid out as the house style has it.
int Tidy(int a, int b) { return a > b ? a : b; }
