/*
 * A table of key names indexed by BIOS scan code, and a reverse lookup from a single typed
 * character to the first scan code whose name is exactly that character. The table is fixed; the
 * lookup reads it from index 0 upwards.
 */
#include "gfx/input.h"

#include <cctype>

// Index is the scan code. Index 0 is the empty name, and codes without a key name hold "?". Some
// names occur twice, such as "-", "+" and "5" on both the main row and the keypad.
const char* const IN_KeyNames[128] = {
    "",      "Esc", "1",     "2",      "3",      "4",    "5",     "6",    "7",  "8",     "9",
    "0",     "-",   "+",     "BkSp",   "Tab",    "Q",    "W",     "E",    "R",  "T",     "Y",
    "U",     "I",   "O",     "P",      "[",      "]",    "Enter", "Ctrl", "A",  "S",     "D",
    "F",     "G",   "H",     "J",      "K",      "L",    ";",     "\"",   "?",  "LShft", "?",
    "Z",     "X",   "C",     "V",      "B",      "N",    "M",     ",",    ".",  "/",     "RShft",
    "PrtSc", "Alt", "Space", "CapsLk", "F1",     "F2",   "F3",    "F4",   "F5", "F6",    "F7",
    "F8",    "F9",  "F10",   "NumLk",  "ScrlLk", "Home", "Up",    "PgUp", "-",  "Left",  "5",
    "Right", "+",   "End",   "Down",   "PgDn",   "Ins",  "Del",   "?",    "?",  "?",     "F11",
    "F12",   "?",   "?",     "?",      "?",      "?",    "?",     "?",    "?",  "?",     "?",
    "?",     "?",   "?",     "?",      "?",      "?",    "?",     "?",    "?",  "?",     "?",
    "?",     "?",   "?",     "?",      "?",      "?",    "?",     "?",    "?",  "?",     "?",
    "?",     "?",   "?",     "?",      "?",      "?",    "?",
};

// Searches in scan-code order, so the lower code wins a shared name: '-' gives 12, not the
// keypad's 74, and '5' gives 6, not 76. '?' finds the first unnamed entry, 41.
std::uint8_t IN_ScanCodeOf(char ch) {
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  for (int i = 0; i < 128; ++i) {
    const char* name = IN_KeyNames[i];
    // The non-empty test keeps the empty name at index 0 from matching a '\0' argument, which then
    // falls through to 0 anyway.
    if (name[0] == upper && name[0] != '\0' && name[1] == '\0') return static_cast<std::uint8_t>(i);
  }
  return 0;
}
