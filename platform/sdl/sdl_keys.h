// SDL key reports -> BIOS keys (scan code, character, shift state).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>

#include "platform/platform.h"
#include "platform/system_memory.h"

using PLL_InputQueue = std::deque<PL_Input, PL_SystemAllocator<PL_Input>>;

class PLL_KeyTranslator {
 public:
  // Feeds one SDL event; finished keys are appended to out.
  void Feed(const SDL_Event& event, PLL_InputQueue& out);
  // Ends a batch of events: a key still waiting for its text is sent as the
  // BIOS would translate it.
  void Flush(PLL_InputQueue& out);

 private:
  std::uint8_t ShiftState(SDL_Keymod mod) const;
  void Emit(int key, std::uint8_t shift, PLL_InputQueue& out);

  bool pending_ = false;  // a printable key waiting for its SDL text
  int pendingKey_ = 0;
  std::uint8_t pendingShift_ = 0;
  bool pendingHasSymbol_ = false;  // the layout prints ASCII on that key
  bool textSent_ = false;          // the last key was sent before its text
  bool insert_ = false;
};

// The PC key for an SDL scancode (set-1 make code, PL_KEY_EXTENDED for
// E0-prefixed keys); 0 for keys the PC keyboard does not have.
int PLL_PcKeyOf(SDL_Scancode code);
