// One-line edit fields: a label, a sunken text box, a blinking cursor, an
// optional character filter and an optional control that is disabled while
// the field is empty.
#pragma once

struct Control;
struct IN_Event;

using CT_EditFilter = unsigned char (*)(const IN_Event* event);  // 0 rejects

// The creator's storage; it must outlive the dialog. text holds maxlen + 1
// bytes: the initial value, and the user's input afterwards.
struct ControlEdit {
  short maxlen;          // at least 1
  short maxwidth;        // pixels; 0 = width of maxlen "W"s
  CT_EditFilter filter;  // null accepts every printable character
  Control* dependent;    // disabled while the text is empty; null for none
  char* text;
};

void CT_SetControlEdit(Control* control, ControlEdit* edit);
unsigned char CTL_EditCustom(Control* control, unsigned char action);
// The chain's field that takes typing now (focused, or sole while the focus
// has not moved), described for an on-screen keyboard; false when none does.
// The control rectangles are relative to (originX, originY).
struct IN_TextField;
bool CTL_TypingField(Control* chain, short originX, short originY, IN_TextField* out);
// The filter of every number field: non-key events, keys without a
// character and decimal digits pass; every other character is refused.
unsigned char CT_DigitFilter(const IN_Event* event);
