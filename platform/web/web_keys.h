// Browser key reports -> BIOS keys (scan code, character, shift state).
// Kept free of Emscripten so the translation can be tested natively.
#pragma once

#include <cstdint>
#include <deque>
#include <string_view>

#include "platform/platform.h"
#include "platform/system_memory.h"

using PLL_WebInputQueue = std::deque<PL_Input, PL_SystemAllocator<PL_Input>>;

// What a keydown event says: the physical key (KeyboardEvent.code), what it
// types on the user's layout (KeyboardEvent.key) and the modifiers held.
struct PLL_WebKey {
  std::string_view code;
  std::string_view key;
  bool shift = false, ctrl = false, alt = false, meta = false;
};

class PLL_WebKeyTranslator {
 public:
  // Appends the BIOS report for the key, if it makes one. Returns true
  // when the browser should not act on the key itself (everything the game
  // can use; the browser keeps F5, F11, F12 and the Meta combinations).
  bool KeyDown(const PLL_WebKey& key, PLL_WebInputQueue& out);

 private:
  std::uint8_t ShiftState(const PLL_WebKey& key) const;

  bool insert_ = false;
  bool numLock_ = false;   // learnt from what the keypad types
  bool capsLock_ = false;  // learnt from the case of letters
};

// The PC key for a KeyboardEvent.code (set-1 make code, PL_KEY_EXTENDED for
// E0-prefixed keys); 0 for keys the PC keyboard does not have.
int PLL_PcKeyOfCode(std::string_view code);

// Text from the page's own text input (a phone's keyboard, an input method):
// its characters as typed keys, accented letters as their plain letters.
void PLL_WebTypeText(std::string_view utf8, PLL_WebInputQueue& out);
// A key the page presses for the player (Esc, F1, Backspace ...), by its PC
// key number (set-1 code, PL_KEY_EXTENDED for E0 keys), without modifiers.
void PLL_WebPressKey(int pcKey, PLL_WebInputQueue& out);
