#include "platform/sdl/sdl_keys.h"

#include "platform/bios_keys.h"
#include "platform/typed_text.h"

#include <string>

namespace {

struct ScanPair {
  SDL_Scancode sdl;
  int pc;
};

// Physical keys, by their place on a PC keyboard.
constexpr ScanPair KeyTable[] = {
    {SDL_SCANCODE_ESCAPE, 0x01},
    {SDL_SCANCODE_1, 0x02},
    {SDL_SCANCODE_2, 0x03},
    {SDL_SCANCODE_3, 0x04},
    {SDL_SCANCODE_4, 0x05},
    {SDL_SCANCODE_5, 0x06},
    {SDL_SCANCODE_6, 0x07},
    {SDL_SCANCODE_7, 0x08},
    {SDL_SCANCODE_8, 0x09},
    {SDL_SCANCODE_9, 0x0A},
    {SDL_SCANCODE_0, 0x0B},
    {SDL_SCANCODE_MINUS, 0x0C},
    {SDL_SCANCODE_EQUALS, 0x0D},
    {SDL_SCANCODE_BACKSPACE, 0x0E},
    {SDL_SCANCODE_TAB, 0x0F},
    {SDL_SCANCODE_Q, 0x10},
    {SDL_SCANCODE_W, 0x11},
    {SDL_SCANCODE_E, 0x12},
    {SDL_SCANCODE_R, 0x13},
    {SDL_SCANCODE_T, 0x14},
    {SDL_SCANCODE_Y, 0x15},
    {SDL_SCANCODE_U, 0x16},
    {SDL_SCANCODE_I, 0x17},
    {SDL_SCANCODE_O, 0x18},
    {SDL_SCANCODE_P, 0x19},
    {SDL_SCANCODE_LEFTBRACKET, 0x1A},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1B},
    {SDL_SCANCODE_RETURN, 0x1C},
    {SDL_SCANCODE_A, 0x1E},
    {SDL_SCANCODE_S, 0x1F},
    {SDL_SCANCODE_D, 0x20},
    {SDL_SCANCODE_F, 0x21},
    {SDL_SCANCODE_G, 0x22},
    {SDL_SCANCODE_H, 0x23},
    {SDL_SCANCODE_J, 0x24},
    {SDL_SCANCODE_K, 0x25},
    {SDL_SCANCODE_L, 0x26},
    {SDL_SCANCODE_SEMICOLON, 0x27},
    {SDL_SCANCODE_APOSTROPHE, 0x28},
    {SDL_SCANCODE_GRAVE, 0x29},
    {SDL_SCANCODE_BACKSLASH, 0x2B},
    {SDL_SCANCODE_Z, 0x2C},
    {SDL_SCANCODE_X, 0x2D},
    {SDL_SCANCODE_C, 0x2E},
    {SDL_SCANCODE_V, 0x2F},
    {SDL_SCANCODE_B, 0x30},
    {SDL_SCANCODE_N, 0x31},
    {SDL_SCANCODE_M, 0x32},
    {SDL_SCANCODE_COMMA, 0x33},
    {SDL_SCANCODE_PERIOD, 0x34},
    {SDL_SCANCODE_SLASH, 0x35},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37},
    {SDL_SCANCODE_SPACE, 0x39},
    {SDL_SCANCODE_F1, 0x3B},
    {SDL_SCANCODE_F2, 0x3C},
    {SDL_SCANCODE_F3, 0x3D},
    {SDL_SCANCODE_F4, 0x3E},
    {SDL_SCANCODE_F5, 0x3F},
    {SDL_SCANCODE_F6, 0x40},
    {SDL_SCANCODE_F7, 0x41},
    {SDL_SCANCODE_F8, 0x42},
    {SDL_SCANCODE_F9, 0x43},
    {SDL_SCANCODE_F10, 0x44},
    {SDL_SCANCODE_KP_7, 0x47},
    {SDL_SCANCODE_KP_8, 0x48},
    {SDL_SCANCODE_KP_9, 0x49},
    {SDL_SCANCODE_KP_MINUS, 0x4A},
    {SDL_SCANCODE_KP_4, 0x4B},
    {SDL_SCANCODE_KP_5, 0x4C},
    {SDL_SCANCODE_KP_6, 0x4D},
    {SDL_SCANCODE_KP_PLUS, 0x4E},
    {SDL_SCANCODE_KP_1, 0x4F},
    {SDL_SCANCODE_KP_2, 0x50},
    {SDL_SCANCODE_KP_3, 0x51},
    {SDL_SCANCODE_KP_0, 0x52},
    {SDL_SCANCODE_KP_PERIOD, 0x53},
    {SDL_SCANCODE_F11, 0x57},
    {SDL_SCANCODE_F12, 0x58},
    {SDL_SCANCODE_KP_ENTER, PL_KEY_PAD_ENTER},
    {SDL_SCANCODE_KP_DIVIDE, PL_KEY_PAD_SLASH},
    {SDL_SCANCODE_HOME, PL_KEY_EXTENDED | 0x47},
    {SDL_SCANCODE_UP, PL_KEY_EXTENDED | 0x48},
    {SDL_SCANCODE_PAGEUP, PL_KEY_EXTENDED | 0x49},
    {SDL_SCANCODE_LEFT, PL_KEY_EXTENDED | 0x4B},
    {SDL_SCANCODE_RIGHT, PL_KEY_EXTENDED | 0x4D},
    {SDL_SCANCODE_END, PL_KEY_EXTENDED | 0x4F},
    {SDL_SCANCODE_DOWN, PL_KEY_EXTENDED | 0x50},
    {SDL_SCANCODE_PAGEDOWN, PL_KEY_EXTENDED | 0x51},
    {SDL_SCANCODE_INSERT, PL_KEY_EXTENDED | 0x52},
    {SDL_SCANCODE_DELETE, PL_KEY_EXTENDED | 0x53},
};

// Keys whose character comes with SDL's text event: the main block and the
// space bar, which after a dead key brings the dead key's own character.
bool IsMainKey(int key) {
  return (key > 0 && key < 0x37 && key != 0x1C && key != 0x0E && key != 0x0F && key != 0x01) ||
         key == 0x39;
}

// The key that carries a letter on a US keyboard.
bool IsLetterKey(int key) {
  for (char ch = 'a'; ch <= 'z'; ++ch) {
    int letterKey = 0;
    bool needsShift = false;
    if (PL_KeyForChar(ch, &letterKey, &needsShift) && letterKey == key) return true;
  }
  return false;
}

// The layout gives this key a printable ASCII character (not a dead key,
// nor a letter the font lacks).
bool HasAsciiSymbol(SDL_Keycode sym) { return sym >= 32 && sym < 127; }

}  // namespace

int PLL_PcKeyOf(SDL_Scancode code) {
  for (const ScanPair& p : KeyTable) {
    if (p.sdl == code) return p.pc;
  }
  return 0;
}

std::uint8_t PLL_KeyTranslator::ShiftState(SDL_Keymod mod) const {
  std::uint8_t shift = 0;
  if (mod & KMOD_RSHIFT) shift |= PL_SH_RSHIFT;
  if (mod & KMOD_LSHIFT) shift |= PL_SH_LSHIFT;
  if (mod & KMOD_CTRL) shift |= PL_SH_CTRL;
  if (mod & KMOD_ALT) shift |= PL_SH_ALT;
  if (mod & KMOD_SCROLL) shift |= PL_SH_SCROLL;
  if (mod & KMOD_NUM) shift |= PL_SH_NUMLOCK;
  if (mod & KMOD_CAPS) shift |= PL_SH_CAPSLOCK;
  if (insert_) shift |= PL_SH_INSERT;
  return shift;
}

void PLL_KeyTranslator::Emit(int key, std::uint8_t shift, PLL_InputQueue& out) {
  PL_Input in;
  if (PL_BiosKeyInput(key, shift, &in)) out.push_back(in);
}

void PLL_KeyTranslator::Feed(const SDL_Event& event, PLL_InputQueue& out) {
  if (event.type == SDL_TEXTINPUT) {
    if (!pending_ && textSent_) {  // the text of a key already sent (keypad digits)
      textSent_ = false;
      return;
    }
    // Text may also come with no key of its own: an input method, or a
    // character a tool typed through a key the layout lacks.
    const bool ownKey = pending_;
    pending_ = false;
    // The layout's characters, on the keys the program expects for them;
    // accented letters as their plain letters, anything else left out.
    const std::string text = PL_TypedToAscii(event.text.text);
    for (std::size_t i = 0; i < text.size(); ++i) {
      PL_Input in{};
      in.kind = PL_Input::KEY;
      int key = 0;
      bool needsShift = false;
      in.scan = PL_KeyForChar(text[i], &key, &needsShift)
                    ? static_cast<std::uint8_t>(key)
                    : static_cast<std::uint8_t>(pendingKey_ & 0xFF);
      in.ascii = static_cast<std::uint8_t>(text[i]);
      in.shift = ownKey ? static_cast<std::uint8_t>(pendingShift_ & ~PL_SH_ALT)
                        : (needsShift ? PL_SH_LSHIFT : 0);
      out.push_back(in);
    }
    return;
  }
  if (event.type != SDL_KEYDOWN) return;
  Flush(out);
  textSent_ = false;
  const SDL_Keysym& sym = event.key.keysym;
  int key = PLL_PcKeyOf(sym.scancode);
  if (key == 0) {
    // A key the PC keyboard lacks (the extra key of ISO layouts, one an
    // input tool mapped for a character): only its text counts.
    pending_ = true;
    pendingKey_ = 0;
    pendingShift_ = ShiftState(static_cast<SDL_Keymod>(sym.mod));
    pendingHasSymbol_ = false;
    return;
  }
  if (key == (PL_KEY_EXTENDED | 0x52) && !(sym.mod & (KMOD_CTRL | KMOD_ALT))) insert_ = !insert_;
  const std::uint8_t shift = ShiftState(static_cast<SDL_Keymod>(sym.mod));
  const bool commandKey = (shift & PL_SH_CTRL) || (sym.mod & KMOD_LALT);
  // Letters follow the layout: Alt+the key marked "Z" is Alt+Z even where
  // that key sits elsewhere than on a US keyboard, and a key marked with
  // no letter (AZERTY's "," where US has M) is no letter's hot key.
  if (IsMainKey(key) && sym.sym >= 'a' && sym.sym <= 'z') {
    int letterKey = 0;
    bool needsShift = false;
    if (PL_KeyForChar(static_cast<char>(sym.sym), &letterKey, &needsShift)) key = letterKey;
  } else if (commandKey && IsLetterKey(key)) {
    int symbolKey = 0;
    bool needsShift = false;
    if (!HasAsciiSymbol(sym.sym) ||
        !PL_KeyForChar(static_cast<char>(sym.sym), &symbolKey, &needsShift)) {
      return;
    }
    key = symbolKey;
  }
  if (IsMainKey(key) && !commandKey) {
    pending_ = true;  // its character comes with the SDL text event
    pendingKey_ = key;
    pendingShift_ = shift;
    pendingHasSymbol_ = HasAsciiSymbol(sym.sym);
    return;
  }
  const std::size_t before = out.size();
  Emit(key, shift, out);
  // A printable key sent now (keypad digits) still brings its text, and so
  // may a hot key: X11 reports "o" for Alt+O, which would otherwise type
  // itself into the field of the dialog the hot key opens.
  textSent_ =
      commandKey || (out.size() > before && out.back().ascii >= 32 && out.back().ascii < 127);
}

void PLL_KeyTranslator::Flush(PLL_InputQueue& out) {
  if (!pending_) return;
  pending_ = false;
  // A dead key, or a letter the layout has and the font lacks, that brought
  // no text: its US character would be a wrong one.
  if (!pendingHasSymbol_) return;
  Emit(pendingKey_, pendingShift_, out);
}
