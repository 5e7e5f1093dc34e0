// The headless input script: one step a line, `#` starts a comment.
//   key NAME            one key press (Shift+, Ctrl+, Alt+ prefixes combine)
//   type TEXT           the rest of the line, key by key
//   move X Y            the mouse moves
//   press X Y [right]   a button goes down there (left unless "right")
//   release X Y [right] a button goes up there
//   click X Y [right]   press, then release
//   wait N              N timer ticks pass
//   snap FILE           the visible page is written as a PNG
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/system_memory.h"

struct HLL_Step {
  enum Kind : std::uint8_t { KEY, TOGGLE, MOUSE, WAIT, SNAP } kind;
  int line = 0;
  // KEY: the physical key and the modifiers held (Shift/Ctrl/Alt bits).
  int key = 0;
  std::uint8_t modifiers = 0;
  // TOGGLE: the lock bit (Num, Caps, Scroll) the key flips.
  std::uint8_t lockBit = 0;
  // MOUSE: position; button bit and whether it goes down, up or neither.
  int x = 0, y = 0;
  std::uint8_t button = 0;  // 0 = a move, 1 left, 2 right
  bool down = false;
  // WAIT: ticks. SNAP: file.
  std::uint32_t ticks = 0;
  std::string file;
};

using HLL_Script = std::vector<HLL_Step, PL_SystemAllocator<HLL_Step>>;

// Parses a whole script; false with a message naming the line on error.
bool HLL_ParseScript(const std::string& text, HLL_Script* steps, std::string* error);

// Parses a key name with its modifier prefixes into a KEY or TOGGLE step.
bool HLL_ParseKeyName(const std::string& name, HLL_Step* step);
