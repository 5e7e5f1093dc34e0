#include "platform/web/web_keys.h"

#include "platform/bios_keys.h"
#include "platform/typed_text.h"

#include <string>

namespace {

struct CodePair {
  std::string_view code;
  int pc;
};

// Physical keys, by their place on a PC keyboard (KeyboardEvent.code names
// the key by its place on a US keyboard, whatever the layout).
constexpr CodePair CodeTable[] = {
    {"Escape", 0x01},
    {"Digit1", 0x02},
    {"Digit2", 0x03},
    {"Digit3", 0x04},
    {"Digit4", 0x05},
    {"Digit5", 0x06},
    {"Digit6", 0x07},
    {"Digit7", 0x08},
    {"Digit8", 0x09},
    {"Digit9", 0x0A},
    {"Digit0", 0x0B},
    {"Minus", 0x0C},
    {"Equal", 0x0D},
    {"Backspace", 0x0E},
    {"Tab", 0x0F},
    {"KeyQ", 0x10},
    {"KeyW", 0x11},
    {"KeyE", 0x12},
    {"KeyR", 0x13},
    {"KeyT", 0x14},
    {"KeyY", 0x15},
    {"KeyU", 0x16},
    {"KeyI", 0x17},
    {"KeyO", 0x18},
    {"KeyP", 0x19},
    {"BracketLeft", 0x1A},
    {"BracketRight", 0x1B},
    {"Enter", 0x1C},
    {"KeyA", 0x1E},
    {"KeyS", 0x1F},
    {"KeyD", 0x20},
    {"KeyF", 0x21},
    {"KeyG", 0x22},
    {"KeyH", 0x23},
    {"KeyJ", 0x24},
    {"KeyK", 0x25},
    {"KeyL", 0x26},
    {"Semicolon", 0x27},
    {"Quote", 0x28},
    {"Backquote", 0x29},
    {"Backslash", 0x2B},
    {"IntlBackslash", 0x2B},
    {"KeyZ", 0x2C},
    {"KeyX", 0x2D},
    {"KeyC", 0x2E},
    {"KeyV", 0x2F},
    {"KeyB", 0x30},
    {"KeyN", 0x31},
    {"KeyM", 0x32},
    {"Comma", 0x33},
    {"Period", 0x34},
    {"Slash", 0x35},
    {"NumpadMultiply", 0x37},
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
    {"Numpad7", 0x47},
    {"Numpad8", 0x48},
    {"Numpad9", 0x49},
    {"NumpadSubtract", 0x4A},
    {"Numpad4", 0x4B},
    {"Numpad5", 0x4C},
    {"Numpad6", 0x4D},
    {"NumpadAdd", 0x4E},
    {"Numpad1", 0x4F},
    {"Numpad2", 0x50},
    {"Numpad3", 0x51},
    {"Numpad0", 0x52},
    {"NumpadDecimal", 0x53},
    {"F11", 0x57},
    {"F12", 0x58},
    {"NumpadEnter", PL_KEY_PAD_ENTER},
    {"NumpadDivide", PL_KEY_PAD_SLASH},
    {"Home", PL_KEY_EXTENDED | 0x47},
    {"ArrowUp", PL_KEY_EXTENDED | 0x48},
    {"PageUp", PL_KEY_EXTENDED | 0x49},
    {"ArrowLeft", PL_KEY_EXTENDED | 0x4B},
    {"ArrowRight", PL_KEY_EXTENDED | 0x4D},
    {"End", PL_KEY_EXTENDED | 0x4F},
    {"ArrowDown", PL_KEY_EXTENDED | 0x50},
    {"PageDown", PL_KEY_EXTENDED | 0x51},
    {"Insert", PL_KEY_EXTENDED | 0x52},
    {"Delete", PL_KEY_EXTENDED | 0x53},
};

constexpr int InsertKey = PL_KEY_EXTENDED | 0x52;

bool IsMainKey(int key) {
  return key > 0 && key < 0x37 && key != 0x1C && key != 0x0E && key != 0x0F && key != 0x01;
}
bool IsKeypadDigit(int key) { return key >= 0x47 && key <= 0x53 && key != 0x4A && key != 0x4E; }

// Whether the key's text is a single character beyond ASCII (KeyboardEvent
// key values of several characters name keys: "Enter", "Dead").
bool BeyondAscii(std::string_view key) {
  if (key.empty() || static_cast<unsigned char>(key[0]) < 0xC0) return false;
  std::size_t length = 1;
  while (length < key.size() && (static_cast<unsigned char>(key[length]) & 0xC0) == 0x80) ++length;
  return length == key.size();
}

// What the key types, in the game's characters: a printable ASCII character
// as it is, an accented letter as its plain letter(s) as the desktop game
// types it; empty for keys that type nothing the font has.
std::string TypedText(std::string_view key) {
  if (key.size() == 1) {
    const unsigned char ch = static_cast<unsigned char>(key[0]);
    return ch >= 32 && ch < 127 ? std::string(key) : std::string();
  }
  return BeyondAscii(key) ? PL_TypedToAscii(key) : std::string();
}

char Lower(char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; }
bool IsLetter(char ch) { return Lower(ch) >= 'a' && Lower(ch) <= 'z'; }

void Emit(int key, std::uint8_t shift, PLL_WebInputQueue& out) {
  PL_Input in;
  if (PL_BiosKeyInput(key, shift, &in)) out.push_back(in);
}

}  // namespace

int PLL_PcKeyOfCode(std::string_view code) {
  for (const CodePair& p : CodeTable) {
    if (p.code == code) return p.pc;
  }
  return 0;
}

std::uint8_t PLL_WebKeyTranslator::ShiftState(const PLL_WebKey& key) const {
  std::uint8_t shift = 0;
  // The browser does not say which Shift is held; the left one it is,
  // unless the key itself is the right one.
  if (key.shift) shift |= key.code == "ShiftRight" ? PL_SH_RSHIFT : PL_SH_LSHIFT;
  if (key.ctrl) shift |= PL_SH_CTRL;
  if (key.alt) shift |= PL_SH_ALT;
  if (numLock_) shift |= PL_SH_NUMLOCK;
  if (capsLock_) shift |= PL_SH_CAPSLOCK;
  if (insert_) shift |= PL_SH_INSERT;
  return shift;
}

bool PLL_WebKeyTranslator::KeyDown(const PLL_WebKey& key, PLL_WebInputQueue& out) {
  // Reload, full screen and the developer tools stay the browser's.
  if (key.meta || key.code == "F5" || key.code == "F11" || key.code == "F12") return false;
  int pc = PLL_PcKeyOfCode(key.code);
  // Phone keyboards send Enter and Backspace without a key's place.
  if (pc == 0 && key.code.empty()) pc = PLL_PcKeyOfCode(key.key);
  const std::string typed = TypedText(key.key);
  const char ch = typed.empty() ? 0 : typed[0];

  // The lock states are not reported; what the keys type gives them away.
  if (IsKeypadDigit(pc) && key.code != "NumpadDecimal") numLock_ = ch >= '0' && ch <= '9';
  if (IsLetter(ch) && !key.ctrl && !key.alt) capsLock_ = (ch >= 'A' && ch <= 'Z') != key.shift;

  if (pc == 0) {
    // A key the PC keyboard lacks, or a synthetic event without a code:
    // what it types is still worth a key.
    if (ch == 0) return key.code != "";
    int charKey = 0;
    bool needsShift = false;
    if (!PL_KeyForChar(ch, &charKey, &needsShift)) return true;
    pc = charKey;
  }
  if (pc == InsertKey && !key.ctrl && !key.alt) insert_ = !insert_;
  const std::uint8_t shift = ShiftState(key);

  // Letters follow the layout: Alt+the key marked "Z" is Alt+Z wherever that
  // key sits.
  if (IsMainKey(pc) && IsLetter(ch)) {
    int letterKey = 0;
    bool needsShift = false;
    if (PL_KeyForChar(Lower(ch), &letterKey, &needsShift)) pc = letterKey;
  }
  // AltGr arrives as Ctrl+Alt with the character it types (a letter beyond
  // ASCII can only come from AltGr).
  const bool altGr = key.ctrl && key.alt && ch != 0 && (!IsLetter(ch) || BeyondAscii(key.key));
  const bool command = (key.ctrl || key.alt) && !altGr;
  if (!IsMainKey(pc) || command || ch == 0) {
    // Dead keys and characters outside ASCII have no glyph in the font.
    if (IsMainKey(pc) && !command && !key.key.empty() && key.key != "Unidentified") return true;
    Emit(pc, shift, out);
    return true;
  }
  // The layout's characters, on the keys the program expects for them.
  for (const char c : typed) {
    PL_Input in{};
    in.kind = PL_Input::KEY;
    int typedKey = 0;
    bool needsShift = false;
    in.scan = PL_KeyForChar(c, &typedKey, &needsShift) ? static_cast<std::uint8_t>(typedKey)
                                                       : static_cast<std::uint8_t>(pc & 0xFF);
    in.ascii = static_cast<std::uint8_t>(c);
    in.shift = static_cast<std::uint8_t>(shift & ~(PL_SH_ALT | PL_SH_CTRL));
    out.push_back(in);
  }
  return true;
}

void PLL_WebTypeText(std::string_view utf8, PLL_WebInputQueue& out) {
  for (const char c : PL_TypedToAscii(utf8)) {
    PL_Input in{};
    in.kind = PL_Input::KEY;
    int key = 0;
    bool needsShift = false;
    if (!PL_KeyForChar(c, &key, &needsShift)) continue;
    in.scan = static_cast<std::uint8_t>(key);
    in.ascii = static_cast<std::uint8_t>(c);
    in.shift = needsShift ? PL_SH_LSHIFT : 0;
    out.push_back(in);
  }
}

void PLL_WebPressKey(int pcKey, PLL_WebInputQueue& out) { Emit(pcKey, 0, out); }
