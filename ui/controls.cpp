// Labels, boxed labels, push buttons, check boxes, and the three-dimensional
// drawing (button faces, indicator squares, sunken boxes) every kind uses.
#include "ui/controls.h"

#include "gfx/draw.h"
#include "ui/control.h"
#include "ui/draw_rect.h"
#include "ui/font.h"
#include "ui/title.h"
#include "ui/window.h"

namespace {

// Draws the bare title text in font 0 and the control's own textColor, without LB_DrawTitle, with
// the pen's baseline one pixel above the rectangle's bottom edge.
void DrawLabelText(const Control* control) {
  CT_ScreenRect r = CTL_ScreenRect(control);
  DR_SetFont(0);
  DR_SetTextColor(control->textColor);
  DR_PenX = static_cast<std::uint16_t>(r.left);
  DR_PenY = static_cast<std::int16_t>(r.bottom - 1);
  DR_DrawString(control->title->text);
  DR_MarkStringDirty();
}

}  // namespace

// Disabled wins over focused: flags 0x09 (CF_DISABLED | CF_FOCUSED) gives 8, not 15.
unsigned char CTL_TextColor(unsigned char flags) {
  if (flags & CF_DISABLED) return 8;
  if (flags & CF_FOCUSED) return 15;
  return 0;
}

// Answers only CA_DRAW. Every other code, CA_KEYTEST and CA_HITTEST included, returns 0 without
// reaching CT_StandardCustom, so a label never claims a key or a press.
unsigned char CTL_LabelCustom(Control* control, unsigned char action) {
  if (action == CA_DRAW) DrawLabelText(control);
  return 0;
}

unsigned char CTL_BoxCustom(Control* control, unsigned char action) {
  if (action != CA_DRAW) return 0;
  CT_ScreenRect r = CTL_ScreenRect(control);
  CTL_DrawSunkenBox(r.left, r.top, r.right, r.bottom);
  DrawLabelText(control);
  return 0;
}

// Codes other than CA_INIT and CA_DRAW go to CT_StandardCustom.
unsigned char CTL_ButtonCustom(Control* control, unsigned char action) {
  switch (action) {
    case CA_INIT:
      // The flag is set directly, without CA_FOCUS or a redraw, because the control has not been
      // drawn yet.
      if (control->type == CT_DEFAULT) control->flags |= CF_FOCUSED;
      return 0;
    case CA_DRAW: {
      CT_ScreenRect r = CTL_ScreenRect(control);
      CTL_DrawButton(control->title, control->flags, r.left, r.top, r.right, r.bottom);
      return 0;
    }
    default:
      return CT_StandardCustom(control, action);
  }
}

unsigned char CT_CheckCustom(Control* control, unsigned char action) {
  switch (action) {
    case CA_DRAW: {
      CT_ScreenRect r = CTL_ScreenRect(control);
      DR_SetFont(0);
      // Layout unit: with "WW" 20 pixels wide, the square runs from left+5 to left+15 and the text
      // starts at left+20.
      short ww = CT_TextWidth("WW");
      LB_DrawTitle(control->title, 0, CTL_TextColor(control->flags),
                   static_cast<short>(r.left + ww), r.bottom);
      short x = static_cast<short>(r.left + ww / 4);
      CTL_DrawIndicator((control->flags & CF_DISABLED) ? 2 : 10, control->flags, x,
                        static_cast<short>(r.top + 4), static_cast<short>(x + ww / 2),
                        static_cast<short>(r.bottom - 2));
      return 0;
    }
    case CA_FIRE:
      // Toggles the tick, clears the pressed look, and redraws through control->custom so that a
      // screen's wrapping routine draws too.
      control->flags ^= CF_TICKED;
      control->flags &= static_cast<unsigned char>(~CF_PRESSED);
      control->custom(control, CA_DRAW);
      return 0;
    default:
      return CT_StandardCustom(control, action);
  }
}

void CTL_DrawButton(const Title* title, unsigned char flags, short x1, short y1, short x2,
                    short y2) {
  // Black lines just outside the edges, corners left out.
  CTL_Rect(0, x1 - 1, y1, x1, y2);
  CTL_Rect(0, x2, y1, x2 + 1, y2);
  CTL_Rect(0, x1, y1 - 1, x2, y1);
  CTL_Rect(0, x1, y2, x2, y2 + 1);
  // Grey face over the whole interior; the bevels below are drawn on top of it.
  CTL_Rect(7, x1, y1, x2, y2);
  DR_SetFont(0);
  // A null title (indicator squares) measures 0 and draws no text.
  int w = title ? CT_TextWidth(title->text) : 0;
  int penX, penY;
  // Pressed: one dark line at top and left, and the text moves one pixel right and down. For x1
  // 10, x2 70 and w 20, penX is 31 here and 30 when raised.
  if (flags & CF_PRESSED) {
    CTL_Rect(8, x1, y1, x1 + 1, y2);
    CTL_Rect(8, x1, y1, x2, y1 + 1);
    penX = x1 + (x2 - x1 - w) / 2 + 1;
    penY = y2;
  } else {
    // Raised: two-pixel white highlights at top and left, two-pixel dark shadows at bottom and
    // right.
    CTL_Rect(15, x1, y1, x1 + 1, y2);
    CTL_Rect(15, x1 + 1, y1, x1 + 2, y2 - 1);
    CTL_Rect(15, x1, y1, x2, y1 + 1);
    CTL_Rect(15, x1, y1 + 1, x2 - 1, y1 + 2);
    CTL_Rect(8, x2 - 2, y1 + 1, x2 - 1, y2);
    CTL_Rect(8, x2 - 1, y1, x2, y2);
    CTL_Rect(8, x1 + 1, y2 - 1, x2, y2);
    CTL_Rect(8, x1 + 2, y2 - 2, x2, y2 - 1);
    penX = x1 + (x2 - x1 - w) / 2;
    penY = y2 - 1;
  }
  if (title)
    LB_DrawTitle(title, 0, CTL_TextColor(flags), static_cast<short>(penX),
                 static_cast<short>(penY));
}

void CTL_DrawIndicator(unsigned char markColor, unsigned char flags, short x1, short y1, short x2,
                       short y2) {
  CTL_DrawButton(nullptr, flags, x1, y1, x2, y2);
  int shift = (flags & CF_PRESSED) ? 1 : 0;
  // Mark inset three pixels and shifted with the press; unticked squares are filled with colour 0
  // rather than left as face.
  CTL_Rect((flags & CF_TICKED) ? markColor : 0, x1 + 3 + shift, y1 + 3 + shift, x2 - 3 + shift,
           y2 - 3 + shift);
}

// Black outside the top and left, white outside the right and bottom, then a grey inside with a
// two-pixel dark inner shadow at top and left.
void CTL_DrawSunkenBox(short x1, short y1, short x2, short y2) {
  CTL_Rect(0, x1 - 1, y1 - 1, x1, y2);
  CTL_Rect(15, x2, y1 - 1, x2 + 1, y2);
  CTL_Rect(0, x1, y1 - 1, x2, y1);
  CTL_Rect(15, x1 - 1, y2, x2 + 1, y2 + 1);
  CTL_Rect(7, x1, y1, x2, y2);
  CTL_Rect(8, x1, y1, x1 + 2, y2);
  CTL_Rect(8, x1, y1, x2, y1 + 2);
}
