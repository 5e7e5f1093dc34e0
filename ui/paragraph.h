// Paragraphs: a text word-wrapped once into lines and drawn in the control's
// text colour. "~" and line breaks force a new line.
#pragma once

struct Control;

// Wraps the text (read, not kept) into the control's own line block and sizes
// the control. A control created with width -1 takes its right edge from the
// current window area.
void CT_SetControlPara(Control* control, const char* text);
unsigned char CTL_ParaCustom(Control* control, unsigned char action);
// The i-th formatted line, or null past the last one (tests, layouts).
const char* CT_ParaLine(const Control* control, int index);
int CT_ParaLineCount(const Control* control);
