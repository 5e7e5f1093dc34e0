/*
 * Turns the text of a headless input script into a list of steps. Each line that is not blank and
 * not a comment gives a command word and its arguments, and HLL_ParseScript builds KEY, TOGGLE,
 * MOUSE, WAIT or SNAP steps, each tagged with its line number. Key names go through
 * HLL_ParseKeyName, which strips Shift/Ctrl/Alt prefixes and then tries lock keys, then
 * multi-character names, then single characters via PL_KeyForChar. The first bad line stops
 * parsing with a "line N:" message, and the caller's script is replaced only when every line
 * parsed.
 */
#include "platform/headless/script.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>

#include "lib/utf8.h"
#include "platform/bios_keys.h"

namespace {

// A name matched without regard to case and the key value a KEY step carries; each cursor-block
// entry has the same scan code as a PadN entry and differs from it only by PL_KEY_EXTENDED.
struct NamedKey {
  const char* name;
  int key;
};

// Keys named by more than one character. The cursor block keys are the
// separate ones of an enhanced keyboard; PadN names the numeric keypad.
constexpr NamedKey NamedKeys[] = {
    {"Esc", 0x01},
    {"BkSp", 0x0E},
    {"Tab", 0x0F},
    {"Enter", 0x1C},
    {"Space", 0x39},
    {"F1", 0x3B},
    {"F2", 0x3C},
    {"F3", 0x3D},
    {"F4", 0x3E},
    {"F5", 0x3F},
    {"F6", 0x40},
    {"F7", 0x41},
    {"F8", 0x42},
    {"F9", 0x43},
    {"F10", 0x44},
    {"F11", 0x57},
    {"F12", 0x58},
    {"Home", PL_KEY_EXTENDED | 0x47},
    {"Up", PL_KEY_EXTENDED | 0x48},
    {"PgUp", PL_KEY_EXTENDED | 0x49},
    {"Left", PL_KEY_EXTENDED | 0x4B},
    {"Right", PL_KEY_EXTENDED | 0x4D},
    {"End", PL_KEY_EXTENDED | 0x4F},
    {"Down", PL_KEY_EXTENDED | 0x50},
    {"PgDn", PL_KEY_EXTENDED | 0x51},
    {"Ins", PL_KEY_EXTENDED | 0x52},
    {"Del", PL_KEY_EXTENDED | 0x53},
    {"Pad7", 0x47},
    {"Pad8", 0x48},
    {"Pad9", 0x49},
    {"Pad-", 0x4A},
    {"Pad4", 0x4B},
    {"Pad5", 0x4C},
    {"Pad6", 0x4D},
    {"Pad+", 0x4E},
    {"Pad1", 0x4F},
    {"Pad2", 0x50},
    {"Pad3", 0x51},
    {"Pad0", 0x52},
    {"Pad.", 0x53},
    {"Pad*", 0x37},
    {"PadEnter", PL_KEY_PAD_ENTER},
    {"Pad/", PL_KEY_PAD_SLASH},
};

struct LockKey {
  const char* name;
  std::uint8_t bit;
};
// Names that become TOGGLE steps instead of key presses; they are looked up before NamedKeys.
constexpr LockKey LockKeys[] = {
    {"NumLk", PL_SH_NUMLOCK}, {"CapsLk", PL_SH_CAPSLOCK}, {"ScrlLk", PL_SH_SCROLL}};

// Lengths are checked first because the three-iterator std::equal reads only as far as the first
// range, so "Shi" would otherwise match "Shift"; case is ignored, so "shift" and "SHIFT" match.
bool SameName(const std::string& a, const char* b) {
  std::string lower(b);
  if (a.size() != lower.size()) return false;
  return std::equal(a.begin(), a.end(), lower.begin(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// The empty check is needed because strtol on "" leaves end at the terminator with value 0, which
// would pass; "12x" fails because end stops at 'x', and out-of-range values, including strtol's
// clamped overflow, fail the bounds test.
bool ParseNumber(const std::string& s, long low, long high, long* value) {
  if (s.empty()) return false;
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  if (*end != '\0' || v < low || v > high) return false;
  *value = v;
  return true;
}

// Splits on any run of whitespace, so extra spaces or tabs between arguments produce no empty
// words.
std::vector<std::string> Words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> words;
  std::string w;
  while (in >> w) words.push_back(w);
  return words;
}

// Fills only kind, key and modifiers, adding left Shift when PL_KeyForChar says the character
// needs it; false when no key gives the character.
bool TypedChar(char ch, HLL_Step* step) {
  int key = 0;
  bool shift = false;
  if (!PL_KeyForChar(ch, &key, &shift)) return false;
  step->kind = HLL_Step::KEY;
  step->key = key;
  step->modifiers = shift ? PL_SH_LSHIFT : 0;
  return true;
}

}  // namespace

bool HLL_ParseKeyName(const std::string& full, HLL_Step* step) {
  std::string name = full;
  std::uint8_t modifiers = 0;
  // Prefixes are peeled left to right, so "Ctrl+Shift+A" sets both bits; an unknown prefix stops
  // peeling and the whole remainder is then looked up as a name, which fails.
  for (;;) {
    // A modifier prefix is "Word+" followed by a key name (so "+" alone and
    // "Shift++" still name the plus key).
    std::size_t plus = name.find('+');
    // A '+' at the start or end is not a separator: "+" stays a key name, and "Shift++" peels
    // "Shift" and leaves "+".
    if (plus == std::string::npos || plus == 0 || plus + 1 >= name.size()) break;
    std::string prefix = name.substr(0, plus);
    if (SameName(prefix, "Shift"))
      modifiers |= PL_SH_LSHIFT;
    else if (SameName(prefix, "Ctrl"))
      modifiers |= PL_SH_CTRL;
    else if (SameName(prefix, "Alt"))
      modifiers |= PL_SH_ALT;
    else
      break;
    name = name.substr(plus + 1);
  }
  *step = HLL_Step{};
  step->kind = HLL_Step::KEY;
  // A lock key ignores any modifier prefixes given with it.
  for (const LockKey& k : LockKeys) {
    if (SameName(name, k.name)) {
      step->kind = HLL_Step::TOGGLE;
      step->lockBit = k.bit;
      return true;
    }
  }
  for (const NamedKey& k : NamedKeys) {
    if (SameName(name, k.name)) {
      step->key = k.key;
      step->modifiers = modifiers;
      return true;
    }
  }
  // A letter is lowered first, so "A" gives the unshifted a key and only "Shift+A" adds Shift;
  // other characters, such as "!", keep the Shift that PL_KeyForChar requires, combined with any
  // prefixes.
  if (name.size() == 1) {
    char ch = name[0];
    // A letter names its key; Shift gives the capital.
    if (std::isalpha(static_cast<unsigned char>(ch))) {
      ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    if (!TypedChar(ch, step)) return false;
    step->modifiers |= modifiers;
    return true;
  }
  return false;
}

// Steps collect in a local list, so *steps is untouched when any line fails; error may be null.
bool HLL_ParseScript(const std::string& text, HLL_Script* steps, std::string* error) {
  HLL_Script out;
  std::istringstream in(text);
  std::string raw;
  int line = 0;
  auto fail = [&](const std::string& why) {
    if (error) *error = "line " + std::to_string(line) + ": " + why;
    return false;
  };
  while (std::getline(in, raw)) {
    ++line;
    // Dropping a trailing carriage return makes CRLF files parse like LF files.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    std::size_t start = raw.find_first_not_of(" \t");
    if (start == std::string::npos || raw[start] == '#') continue;
    std::size_t cmdEnd = raw.find_first_of(" \t", start);
    std::string cmd =
        raw.substr(start, cmdEnd == std::string::npos ? std::string::npos : cmdEnd - start);
    // rest begins after exactly one separator character, so any further blanks remain in it.
    std::string rest = cmdEnd == std::string::npos ? "" : raw.substr(cmdEnd + 1);
    // Each character, spaces included, becomes one KEY step; "type  hi" types a space, then h and
    // i.
    if (cmd == "type") {
      // Everything after the single separating space is typed, '#' too.
      for (std::size_t at = 0; at < rest.size(); ++at) {
        HLL_Step step;
        if (!TypedChar(rest[at], &step)) {
          std::size_t length = 0;
          return fail("cannot type " + LB_CharacterName(rest, at, &length) + ": no key gives it");
        }
        step.line = line;
        out.push_back(step);
      }
      continue;
    }
    // Other commands take words; a '#' starts a comment.
    std::size_t hash = rest.find('#');
    // Only the text before the first '#' is split into arguments.
    std::vector<std::string> args = Words(hash == std::string::npos ? rest : rest.substr(0, hash));
    HLL_Step step;
    step.line = line;
    if (cmd == "key") {
      if (args.size() != 1) return fail("key takes one key name");
      if (!HLL_ParseKeyName(args[0], &step))
        return fail("unknown key \"" + LB_PrintableText(args[0]) + "\"");
      // The line is set again because HLL_ParseKeyName cleared the whole step.
      step.line = line;
      out.push_back(step);
    } else if (cmd == "move" || cmd == "press" || cmd == "release" || cmd == "click") {
      long x = 0, y = 0;
      bool right = false;
      // A third argument is accepted only if it is exactly "right", case-sensitive; otherwise
      // there must be exactly two.
      if (args.size() == 3 && args[2] == "right")
        right = true;
      else if (args.size() != 2)
        return fail(cmd + " takes X Y [right]");
      // Coordinates are limited to the 16-bit range of PL_Input's x and y.
      if (!ParseNumber(args[0], -32768, 32767, &x) || !ParseNumber(args[1], -32768, 32767, &y))
        return fail("bad position");
      if (cmd == "move" && right) return fail("move takes X Y");
      step.kind = HLL_Step::MOUSE;
      step.x = static_cast<int>(x);
      step.y = static_cast<int>(y);
      // A move keeps button 0; 1 is left and 2 is right.
      if (cmd != "move") step.button = right ? 2 : 1;
      step.down = cmd == "press" || cmd == "click";
      out.push_back(step);
      // A click is two steps at the same place and line: first down, then up.
      if (cmd == "click") {
        step.down = false;
        out.push_back(step);
      }
    } else if (cmd == "wait") {
      long n = 0;
      // Zero ticks is allowed; the upper bound keeps the value within the 32-bit ticks field.
      if (args.size() != 1 || !ParseNumber(args[0], 0, 100000000, &n))
        return fail("wait takes a number of ticks");
      step.kind = HLL_Step::WAIT;
      step.ticks = static_cast<std::uint32_t>(n);
      out.push_back(step);
    } else if (cmd == "snap") {
      if (args.size() != 1) return fail("snap takes one file name");
      step.kind = HLL_Step::SNAP;
      step.file = args[0];
      out.push_back(step);
    } else {
      return fail("unknown command \"" + LB_PrintableText(cmd) + "\"");
    }
  }
  *steps = std::move(out);
  return true;
}
