// One-line edit fields: label, sunken text box, blinking cursor, filter, and
// a dependent control that is disabled while the text is empty.
#include "ui/edit.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "gfx/draw.h"
#include "gfx/input.h"
#include "gfx/sound.h"
#include "lib/exit.h"
#include "ui/control.h"
#include "ui/controls.h"
#include "ui/font.h"
#include "ui/title.h"
#include "ui/window.h"

namespace {

// Kind state slots in the control record.
enum { kBlinkTime = 0, kCursorShown = 1, kCursorPos = 2 };
// The cursor toggles once the count exceeds this, so each state lasts six ticks.
constexpr short kBlinkTicks = 5;

ControlEdit* EditOf(const Control* control) { return static_cast<ControlEdit*>(control->data); }

bool Focused(const Control* control) { return (control->flags & CF_FOCUSED) != 0; }
bool Sole(const Control* control) { return (control->flags & CF_SOLE) != 0; }

// A sole field takes typing without the focus until Tab is first pressed.
bool Active(const Control* control) {
  // Tab sets CT_FocusMoved; from then on a sole field needs the real focus, like any other field.
  return Focused(control) || (Sole(control) && CT_FocusMoved == 0);
}

// Returns nonzero when the dependent control's disabled bit changed.
bool UpdateDependent(const ControlEdit* edit) {
  if (!edit->dependent) return false;
  // Compares the bit before and after, so a caller redraws the dependent only when emptying or
  // refilling the text flipped it.
  unsigned char before = edit->dependent->flags & CF_DISABLED;
  CT_SetDisabled(edit->dependent, edit->text[0] == '\0');
  return (edit->dependent->flags & CF_DISABLED) != before;
}

void Draw(Control* control) {
  ControlEdit* edit = EditOf(control);
  CT_ScreenRect r = CTL_ScreenRect(control);
  LB_DrawTitle(control->title, 0, CTL_TextColor(control->flags), r.left, r.bottom);
  DR_SetFont(0);
  // The box begins right after the label's width, and the text sits two pixels inside it.
  short bx = static_cast<short>(r.left + CT_TextWidth(control->title->text));
  CTL_DrawSunkenBox(bx, static_cast<short>(r.top - 1), r.right, static_cast<short>(r.bottom + 1));
  // Without an attached ControlEdit only the label and the empty box are drawn.
  if (!edit) return;
  DR_SetTextColor(0);
  DR_PenX = static_cast<std::uint16_t>(bx + 2);
  DR_PenY = r.bottom;
  DR_DrawString(edit->text);
  DR_MarkStringDirty();
  if (control->state[kCursorShown] && (Focused(control) || Sole(control))) {
    // Copies the first kCursorPos characters so the cursor's x is their width; for pos 0 the bar
    // sits at bx+2.
    std::string before(edit->text, static_cast<std::size_t>(control->state[kCursorPos]));
    short cx = static_cast<short>(bx + 2 + CT_TextWidth(before.c_str()));
    DR_Rect(15, static_cast<std::uint16_t>(cx), static_cast<std::uint16_t>(r.top + 1),
            static_cast<std::uint16_t>(cx + 1), static_cast<std::uint16_t>(r.bottom));
  }
}

// Adds the elapsed ticks to the count. Example: count 3 with 4 elapsed gives 7, which is above 5,
// so the cursor toggles, the count resets to 0 and the wake is set 6 ticks ahead.
unsigned char Idle(Control* control) {
  short& blink = control->state[kBlinkTime];
  // Fields that do not blink keep counting; stop before the count wraps.
  blink = static_cast<short>(
      std::min<std::uint32_t>(static_cast<std::uint32_t>(blink) + CT_ElapsedTicks, 1000));
  const bool disabled = (control->flags & CF_DISABLED) != 0;
  // Pushing the count past the threshold makes a disabled field hide its cursor on this pass.
  if (disabled && control->state[kCursorShown]) blink = kBlinkTicks + 1;  // out at once
  const bool blinking = (Focused(control) || Sole(control)) && !disabled;
  const bool goingOut = disabled && control->state[kCursorShown];
  unsigned char redrawn = 0;
  if (blink > kBlinkTicks && (blinking || goingOut)) {
    blink = 0;
    control->state[kCursorShown] = control->state[kCursorShown] ? 0 : 1;
    control->custom(control, CA_DRAW);
    redrawn = 1;
  }
  // The loop comes round again when the cursor next turns on or off.
  if (blinking) IN_WakeBy(SD_TickCount + static_cast<std::uint32_t>(kBlinkTicks + 1 - blink));
  return redrawn;
}

// Applies one editing key; returns true when the text or cursor changed.
bool Edit(Control* control, const IN_Event& key) {
  ControlEdit* edit = EditOf(control);
  if (!edit) return false;
  short& pos = control->state[kCursorPos];
  const short length = static_cast<short>(std::strlen(edit->text));
  switch (key.scan) {
    case SC_BACKSPACE:
      if (pos == 0) return false;
      // Moves the tail, its terminator included, one byte left. For "abc" with pos 2, "c\0" moves
      // down, giving "ac" with pos 1.
      std::memmove(edit->text + pos - 1, edit->text + pos,
                   static_cast<std::size_t>(length - pos + 1));
      --pos;
      return true;
    case SC_DEL:
      if (pos >= length) return false;
      // length - pos bytes covers the characters after the cursor plus the terminator.
      std::memmove(edit->text + pos, edit->text + pos + 1, static_cast<std::size_t>(length - pos));
      return true;
    case SC_LEFT:
      if (pos == 0) return false;
      --pos;
      return true;
    case SC_RIGHT:
      if (pos >= length) return false;
      ++pos;
      return true;
    case SC_HOME:
      if (pos == 0) return false;
      pos = 0;
      return true;
    case SC_END:
      if (pos == length) return false;
      pos = length;
      return true;
    default:
      break;
  }
  // Only printable ASCII is inserted. It must then pass the filter, the length limit, and the
  // width limit; the width limit counts the box's two-pixel margin.
  if (key.ascii < 32 || key.ascii > 126) return false;
  if (edit->filter && !edit->filter(&key)) return false;
  DR_SetFont(0);
  if (length >= edit->maxlen) return false;
  if (CT_TextWidth(edit->text) + DR_MeasureChar(static_cast<char>(key.ascii)) + 2 >= edit->maxwidth)
    return false;
  // The length test above keeps the grown string, with its terminator, within maxlen + 1 bytes.
  std::memmove(edit->text + pos + 1, edit->text + pos, static_cast<std::size_t>(length - pos + 1));
  edit->text[pos] = static_cast<char>(key.ascii);
  ++pos;
  return true;
}

unsigned char KeyTest(Control* control) {
  const IN_Event& key = *CT_KeyEvent();
  // Space on a focused field is not offered to the standard test, so it is typed instead of
  // activating the field.
  const bool spaceTyped = Focused(control) && key.scan == SC_SPACE;
  // A hot-key match is answered first, before any editing.
  if (!spaceTyped && CT_StandardCustom(control, CA_KEYTEST)) return 1;
  if (!Active(control)) return 0;
  if (!Edit(control, key)) return 0;
  // After an edit the count resets and the cursor shows at once, so it does not blink out during
  // typing.
  control->state[kBlinkTime] = 0;
  control->state[kCursorShown] = 1;
  ControlEdit* edit = EditOf(control);
  if (UpdateDependent(edit)) edit->dependent->custom(edit->dependent, CA_DRAW);
  control->custom(control, CA_DRAW);
  // Puts the change on screen now rather than waiting for the next redraw.
  DR_UpdateScreen();
  return 0;  // used keys are not activations; Enter and Esc go on
}

}  // namespace

void CT_SetControlEdit(Control* control, ControlEdit* edit) {
  // A non-positive maxlen ends the program.
  if (edit->maxlen <= 0) LB_Exit("CT_SetControlEdit: Zero maxlen");
  control->data = edit;
  DR_SetFont(0);
  if (edit->maxwidth == 0) {
    // With maxlen 3 the default width is that of "WWW".
    std::string ws(static_cast<std::size_t>(edit->maxlen), 'W');
    edit->maxwidth = CT_TextWidth(ws.c_str());
  }
  std::size_t length = std::strlen(edit->text);
  // The cursor starts after the initial text.
  control->state[kCursorPos] = static_cast<short>(length);
  // The control's width covers the label plus the text box.
  control->x2 =
      static_cast<short>(control->x1 + edit->maxwidth + CT_TextWidth(control->title->text));
  // The initial text is checked only after attaching; if it is too long or too wide, the program
  // ends.
  if (length > static_cast<std::size_t>(edit->maxlen))
    LB_Exit("CT_SetControlEdit: String length exceeds maxlen");
  if (CT_TextWidth(edit->text) > edit->maxwidth)
    LB_Exit("CT_SetControlEdit: String width exceeds maxwidth");
}

unsigned char CTL_EditCustom(Control* control, unsigned char action) {
  switch (action) {
    case CA_PREPARE:
      // Disables the dependent of a field that starts empty, without drawing, because the window
      // is not shown yet.
      UpdateDependent(EditOf(control));
      return 0;  // the sole bit stays
    case CA_IDLE:
      return Idle(control);
    case CA_DRAW:
      Draw(control);
      return 0;
    case CA_KEYTEST:
      return KeyTest(control);
    case CA_FIRE:
      control->flags &= static_cast<unsigned char>(~CF_PRESSED);
      // A click gives the field the focus within the chain being dispatched.
      CT_SetFocus(CT_DialogChain(), control);
      control->custom(control, CA_DRAW);
      return 0;
    case CA_FOCUS:
      // Getting the focus restarts the blink with the cursor visible.
      control->state[kBlinkTime] = 0;
      control->state[kCursorShown] = 1;
      return CT_StandardCustom(control, action);
    case CA_UNFOCUS:
      control->state[kCursorShown] = 0;
      return CT_StandardCustom(control, action);
    default:
      return CT_StandardCustom(control, action);
  }
}

// Returns the first enabled, active edit field in chain order; the rectangle's top and bottom
// match the box drawn one pixel outside the control.
bool CTL_TypingField(Control* chain, short originX, short originY, IN_TextField* out) {
  for (Control* control = chain; control; control = control->next) {
    if (control->custom != CTL_EditCustom || (control->flags & CF_DISABLED) || !Active(control))
      continue;
    const ControlEdit* edit = EditOf(control);
    if (!edit) continue;
    // The current font is saved and restored around the measuring.
    DR_Font* const font = DR_CurrentFont;  // asked between events: leave the pen as it was
    DR_SetFont(0);
    const short box =
        static_cast<short>(originX + control->x1 + CT_TextWidth(control->title->text));
    DR_CurrentFont = font;
    // A filter that refuses a letter and takes a digit keeps the field to digits.
    IN_Event letter{}, digit{};
    letter.type = digit.type = EV_KEY;
    letter.ascii = 'a';
    digit.ascii = '5';
    *out = IN_TextField{edit->text,
                        control->state[kCursorPos],
                        box,
                        static_cast<std::int16_t>(originY + control->y1 - 1),
                        static_cast<std::int16_t>(originX + control->x2),
                        static_cast<std::int16_t>(originY + control->y2 + 1),
                        edit->filter && !edit->filter(&letter) && edit->filter(&digit)};
    return true;
  }
  return false;
}

unsigned char CT_DigitFilter(const IN_Event* event) {
  if (event->type != EV_KEY || event->ascii == 0) return 1;
  return event->ascii >= '0' && event->ascii <= '9' ? 1 : 0;
}
