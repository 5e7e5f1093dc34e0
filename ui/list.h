// Lists: rows drawn by the creator's row routine, a scroll bar, keyboard
// navigation and double clicks.
#pragma once

struct Control;
struct ControlList;

// Draws count rows from item first, the first row's top-left corner at (x, y),
// one row height apart; it also marks the selected row.
using CT_RowRoutine = void (*)(ControlList* list, short x, short y, short first, short count);

// The creator's storage (it may extend it with fields of its own after
// these); it must outlive the dialog.
struct ControlList {
  short count;      // N items
  short rows;       // V visible rows
  short rowHeight;  // pixels
  short width;      // item area width in pixels
  CT_RowRoutine rowRoutine;
  void* itemData;           // for the row routine
  Control* defaultControl;  // a double click returns its id; null for none
  short selected;           // S
  short top;                // F, first visible item
};

// Attaches the list, sizes the control, brings a selection below the
// visible rows to the top.
void CT_SetControlList(Control* control, ControlList* list);
unsigned char CTL_ListCustom(Control* control, unsigned char action);
