// The simple control kinds - labels, boxed labels, buttons, check boxes - and
// the three-dimensional drawing every control uses.
#pragma once

struct Control;
struct Title;

unsigned char CTL_LabelCustom(Control* control, unsigned char action);
unsigned char CTL_BoxCustom(Control* control, unsigned char action);
unsigned char CTL_ButtonCustom(Control* control, unsigned char action);
// The check box's routine; a screen's own boxes wrap it.
unsigned char CT_CheckCustom(Control* control, unsigned char action);

// 8 when disabled, else 15 when focused, else 0.
unsigned char CTL_TextColor(unsigned char flags);
// A raised (or, with CF_PRESSED, pressed) button face in screen coordinates.
void CTL_DrawButton(const Title* title, unsigned char flags, short x1, short y1, short x2,
                    short y2);
// The indicator square of check boxes and radio items.
void CTL_DrawIndicator(unsigned char markColor, unsigned char flags, short x1, short y1, short x2,
                       short y2);
// A sunken light-grey box (edit fields, boxed labels, lists).
void CTL_DrawSunkenBox(short x1, short y1, short x2, short y2);
