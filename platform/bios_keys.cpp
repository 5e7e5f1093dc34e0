/*
 * Turns a physical key and a BIOS shift state into the scan code and character the PC BIOS would
 * queue, and finds the key for a character. BuildTable fills one table indexed by make code, once,
 * on first use through Keys. PL_BiosTranslate checks the E0-prefixed keys first, then the keypad
 * and cursor keys through CursorKeys, then the table, with Alt ranked above Ctrl and Ctrl above
 * Shift and Caps Lock. PL_KeyForChar searches the same table backwards from character to key, and
 * PL_BiosKeyInput wraps a translation into a PL_Input.
 */
#include "platform/bios_keys.h"

#include <array>
#include "lib/narrow.h"

namespace {

// One key's four BIOS words (scan << 8 | character) for no modifier, Shift,
// Ctrl and Alt; 0 where the BIOS gives nothing.
struct KeyWords {
  std::uint16_t normal, shifted, ctrl, alt;
};

// Packs the scan code into the high byte, so W(0x1E, 'a') is 0x1E61; ascii must fit in a byte or
// it spills into the scan byte.
constexpr std::uint16_t W(int scan, int ascii) {
  return static_cast<std::uint16_t>(scan << 8 | ascii);
}

// The main keyboard of a US layout, by scan code: unshifted and shifted
// characters. Letters get Ctrl and Alt from their scan code below.
struct MainKey {
  std::uint8_t scan;
  char normal, shifted;
  std::uint16_t ctrl, alt;
};
// A ctrl or alt of 0 means the BIOS queues nothing. Alt on the digit row moves to scan codes
// 0x78..0x83 instead of its own.
constexpr MainKey MainKeys[] = {
    {0x02, '1', '!', 0, W(0x78, 0)},
    {0x03, '2', '@', W(0x03, 0), W(0x79, 0)},
    {0x04, '3', '#', 0, W(0x7A, 0)},
    {0x05, '4', '$', 0, W(0x7B, 0)},
    {0x06, '5', '%', 0, W(0x7C, 0)},
    {0x07, '6', '^', W(0x07, 0x1E), W(0x7D, 0)},
    {0x08, '7', '&', 0, W(0x7E, 0)},
    {0x09, '8', '*', 0, W(0x7F, 0)},
    {0x0A, '9', '(', 0, W(0x80, 0)},
    {0x0B, '0', ')', 0, W(0x81, 0)},
    {0x0C, '-', '_', W(0x0C, 0x1F), W(0x82, 0)},
    {0x0D, '=', '+', 0, W(0x83, 0)},
    {0x1A, '[', '{', W(0x1A, 0x1B), W(0x1A, 0)},
    {0x1B, ']', '}', W(0x1B, 0x1D), W(0x1B, 0)},
    {0x27, ';', ':', 0, W(0x27, 0)},
    {0x28, '\'', '"', 0, W(0x28, 0)},
    {0x29, '`', '~', 0, W(0x29, 0)},
    {0x2B, '\\', '|', W(0x2B, 0x1C), W(0x2B, 0)},
    {0x33, ',', '<', 0, W(0x33, 0)},
    {0x34, '.', '>', 0, W(0x34, 0)},
    {0x35, '/', '?', 0, W(0x35, 0)},
    {0x39, ' ', ' ', W(0x39, 0x20), W(0x39, 0x20)},
};

// Letters in a row have consecutive scan codes from LetterRowStart: 'q' is 0x10, 'w' 0x11, 'a'
// 0x1E, 'z' 0x2C.
constexpr const char* LetterRows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
constexpr std::uint8_t LetterRowStart[] = {0x10, 0x1E, 0x2C};

struct Table {
  // 0x59 entries cover make codes 0..0x58, the last being F12. Entries never filled stay all zero,
  // so they translate to nothing.
  std::array<KeyWords, 0x59> keys{};  // indexed by make code
  // Marks the keys that Caps Lock affects.
  std::array<bool, 0x59> letter{};
};

Table BuildTable() {
  Table t;
  for (const MainKey& k : MainKeys) {
    t.keys[k.scan] = {W(k.scan, static_cast<unsigned char>(k.normal)),
                      W(k.scan, static_cast<unsigned char>(k.shifted)), k.ctrl, k.alt};
  }
  for (int row = 0; row < 3; ++row) {
    for (int i = 0; LetterRows[row][i]; ++i) {
      int scan = LetterRowStart[row] + i;
      char lower = LetterRows[row][i];
      // For 'a' (scan 0x1E) this gives 0x1E61, 0x1E41, Ctrl 0x1E01 (control characters 1..26
      // follow the alphabet) and Alt 0x1E00.
      t.keys[LB_Index(scan)] = {W(scan, lower), W(scan, lower - 'a' + 'A'),
                                W(scan, lower - 'a' + 1), W(scan, 0)};
      t.letter[LB_Index(scan)] = true;
    }
  }
  t.keys[0x01] = {W(0x01, 0x1B), W(0x01, 0x1B), W(0x01, 0x1B), W(0x01, 0)};
  t.keys[0x0E] = {W(0x0E, 0x08), W(0x0E, 0x08), W(0x0E, 0x7F), W(0x0E, 0)};
  // Shift+Tab keeps scan 0x0F with character 0, while Ctrl and Alt give scan codes of their own.
  t.keys[0x0F] = {W(0x0F, 0x09), W(0x0F, 0), W(0x94, 0), W(0xA5, 0)};
  t.keys[0x1C] = {W(0x1C, 0x0D), W(0x1C, 0x0D), W(0x1C, 0x0A), W(0x1C, 0)};
  // Keypad operators.
  t.keys[0x37] = {W(0x37, '*'), W(0x37, '*'), W(0x96, 0), W(0x37, 0)};
  t.keys[0x4A] = {W(0x4A, '-'), W(0x4A, '-'), W(0x8E, 0), W(0x4A, 0)};
  t.keys[0x4E] = {W(0x4E, '+'), W(0x4E, '+'), W(0x90, 0), W(0x4E, 0)};
  // F1..F10: Shift, Ctrl and Alt move them to their own scan codes.
  for (int i = 0; i < 10; ++i) {
    int scan = 0x3B + i;
    // For F3 (i = 2), the scan codes are 0x3D, Shift 0x56, Ctrl 0x60 and Alt 0x6A.
    t.keys[LB_Index(scan)] = {W(scan, 0), W(0x54 + i, 0), W(0x5E + i, 0), W(0x68 + i, 0)};
  }
  // F11 and F12 do not follow the F1..F10 arithmetic, so each gets its words set directly.
  t.keys[0x57] = {W(0x57, 0), W(0x87, 0), W(0x89, 0), W(0x8B, 0)};
  t.keys[0x58] = {W(0x58, 0), W(0x88, 0), W(0x8A, 0), W(0x8C, 0)};
  return t;
}

// The function-local static builds the table once, on the first call.
const Table& Keys() {
  static const Table table = BuildTable();
  return table;
}

// The cursor keys 47h..53h: digits of the keypad, Ctrl and Alt scan codes.
struct CursorKey {
  std::uint8_t scan;
  char digit;
  std::uint8_t ctrlScan, altScan;
};
// Keypad 5 (0x4C) has no Alt scan code; its 0 is never read, because Alt on the keypad returns
// false before altScan is used.
constexpr CursorKey CursorKeys[] = {
    {0x47, '7', 0x77, 0x97}, {0x48, '8', 0x8D, 0x98}, {0x49, '9', 0x84, 0x99},
    {0x4B, '4', 0x73, 0x9B}, {0x4C, '5', 0x8F, 0},    {0x4D, '6', 0x74, 0x9D},
    {0x4F, '1', 0x75, 0x9F}, {0x50, '2', 0x91, 0xA0}, {0x51, '3', 0x76, 0xA1},
    {0x52, '0', 0x92, 0xA2}, {0x53, '.', 0x93, 0xA3},
};

// Returns nullptr for any scan code that is not one of the 11 keypad keys.
const CursorKey* FindCursorKey(int scan) {
  for (const CursorKey& k : CursorKeys) {
    if (k.scan == scan) return &k;
  }
  return nullptr;
}

// A zero word means the BIOS queues nothing; *scan and *ascii stay untouched then.
bool Put(std::uint16_t word, std::uint8_t* scan, std::uint8_t* ascii) {
  if (word == 0) return false;
  *scan = static_cast<std::uint8_t>(word >> 8);
  *ascii = static_cast<std::uint8_t>(word & 0xFF);
  return true;
}

}  // namespace

bool PL_BiosTranslate(int key, std::uint8_t shift, std::uint8_t* scan, std::uint8_t* ascii) {
  const bool shifted = shift & (PL_SH_LSHIFT | PL_SH_RSHIFT);
  const bool ctrl = shift & PL_SH_CTRL;
  const bool alt = shift & PL_SH_ALT;
  const int make = key & 0xFF;

  if (key & PL_KEY_EXTENDED) {
    if (key == PL_KEY_PAD_ENTER) {
      if (alt) return Put(W(0xA6, 0), scan, ascii);
      // E0 in the scan byte tells keypad Enter apart from main Enter (0x1C); with Ctrl the
      // character is a line feed.
      return Put(W(0xE0, ctrl ? 0x0A : 0x0D), scan, ascii);
    }
    if (key == PL_KEY_PAD_SLASH) {
      if (alt) return Put(W(0xA4, 0), scan, ascii);
      if (ctrl) return Put(W(0x95, 0), scan, ascii);
      return Put(W(0xE0, '/'), scan, ascii);
    }
    // The separate cursor block: E0h marks it as not being the keypad.
    const CursorKey* k = FindCursorKey(make);
    // No cursor-block key exists for 0x4C, so an extended 5 queues nothing, as does any other
    // extended code without an entry.
    if (!k || make == 0x4C) return false;
    if (alt) return Put(W(k->altScan, 0), scan, ascii);
    // The extended Up key (0x48) gives 0x48E0, and with Ctrl it gives 0x8DE0.
    if (ctrl) return Put(W(k->ctrlScan, 0xE0), scan, ascii);
    return Put(W(make, 0xE0), scan, ascii);
  }

  if (const CursorKey* k = FindCursorKey(make)) {
    // Num Lock and Shift cancel each other on the keypad.
    if (alt) return false;
    if (ctrl) return Put(W(k->ctrlScan, 0), scan, ascii);
    // Digits come when exactly one of Num Lock and Shift is on: with Num Lock on and Shift held,
    // keypad 8 gives 0x4800, not '8'.
    const bool digits = static_cast<bool>(shift & PL_SH_NUMLOCK) != shifted;
    if (digits) return Put(W(make, static_cast<unsigned char>(k->digit)), scan, ascii);
    return Put(W(make, 0), scan, ascii);
  }

  // Make code 0 and codes beyond the table queue nothing.
  if (make <= 0 || make >= static_cast<int>(Keys().keys.size())) return false;
  const KeyWords& w = Keys().keys[LB_Index(make)];
  if (alt) return Put(w.alt, scan, ascii);
  if (ctrl) return Put(w.ctrl, scan, ascii);
  bool upper = shifted;
  // Caps Lock flips only letters: Caps Lock with Shift on 'a' gives 0x1E61, while Shift+1 still
  // gives '!'.
  if (Keys().letter[LB_Index(make)] && (shift & PL_SH_CAPSLOCK)) upper = !upper;
  return Put(upper ? w.shifted : w.normal, scan, ascii);
}

// The unshifted pass runs first, so a character both ways, such as space, comes back without
// Shift. Requiring the word's scan byte to equal the index leaves out the shifted F-key words,
// which carry other scan codes.
bool PL_KeyForChar(char ch, int* key, bool* needsShift) {
  const Table& t = Keys();
  for (int scan = 1; scan < static_cast<int>(t.keys.size()); ++scan) {
    const KeyWords& w = t.keys[LB_Index(scan)];
    // Without this skip, '*' would match the keypad key 0x37 unshifted in the first pass instead
    // of Shift+8 (0x09) in the second.
    if (scan == 0x37 || scan == 0x4A || scan == 0x4E) continue;  // keypad
    if (w.normal && (w.normal & 0xFF) == static_cast<unsigned char>(ch) &&
        (w.normal >> 8) == scan) {
      *key = scan;
      *needsShift = false;
      return true;
    }
  }
  for (int scan = 1; scan < static_cast<int>(t.keys.size()); ++scan) {
    const KeyWords& w = t.keys[LB_Index(scan)];
    if (scan == 0x37 || scan == 0x4A || scan == 0x4E) continue;
    if (w.shifted && (w.shifted & 0xFF) == static_cast<unsigned char>(ch) &&
        (w.shifted >> 8) == scan) {
      *key = scan;
      *needsShift = true;
      return true;
    }
  }
  return false;
}

// The input is cleared first, so its mouse fields are zero; kind and shift are filled in even when
// false is returned.
bool PL_BiosKeyInput(int key, std::uint8_t shift, PL_Input* input) {
  *input = PL_Input{};
  input->kind = PL_Input::KEY;
  input->shift = shift;
  return PL_BiosTranslate(key, shift, &input->scan, &input->ascii);
}
