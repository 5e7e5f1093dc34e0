// How the PC BIOS turns a key press into a scan code and a character: the
// table both backends use to hand the program keys in BIOS terms.
#pragma once

#include <cstdint>

#include "platform/platform.h"

// A physical key: its scan-code-set-1 make code, with PL_KEY_EXTENDED added
// for keys sent with an E0 prefix (the separate cursor block, keypad Enter
// and keypad slash).
inline constexpr int PL_KEY_EXTENDED = 0x100;
enum : int {
  PL_KEY_PAD_ENTER = PL_KEY_EXTENDED | 0x1C,
  PL_KEY_PAD_SLASH = PL_KEY_EXTENDED | 0x35,
};

// Shift-state bits of the BIOS data area.
enum : std::uint8_t {
  PL_SH_RSHIFT = 0x01,
  PL_SH_LSHIFT = 0x02,
  PL_SH_CTRL = 0x04,
  PL_SH_ALT = 0x08,
  PL_SH_SCROLL = 0x10,
  PL_SH_NUMLOCK = 0x20,
  PL_SH_CAPSLOCK = 0x40,
  PL_SH_INSERT = 0x80,
};

// The scan code and character the BIOS would queue for the key with this
// shift state; false when the BIOS queues nothing (e.g. Ctrl+1).
bool PL_BiosTranslate(int key, std::uint8_t shift, std::uint8_t* scan, std::uint8_t* ascii);
// The same as a key report for the program: false when the BIOS queues
// nothing.
bool PL_BiosKeyInput(int key, std::uint8_t shift, PL_Input* input);

// The main-keyboard key (US layout) that types this character unshifted or
// with Shift; false if none does. Used for typing text and for mapping a
// layout's letters to the keys the program expects.
bool PL_KeyForChar(char ch, int* key, bool* needsShift);
