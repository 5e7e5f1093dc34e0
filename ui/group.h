// Radio groups: a framed set of up to six items, exactly one selected.
#pragma once

struct Control;

inline constexpr int CT_MaxGroupItems = 6;

struct ControlGroupItem {
  const char* text;
  const char* message;   // status-line text while the item is pressed
  unsigned char flags;   // CF_TICKED selected, CF_PRESSED pressed
  short x1, y1, x2, y2;  // relative to the group's top-left corner; set by CT_SetControlGroup
};

// The creator's storage; it must outlive the dialog.
struct ControlGroup {
  short count;     // 1..6
  short selected;  // set before CT_SetControlGroup, updated by the group
  short pending;   // item being pressed, -1 none
  ControlGroupItem items[CT_MaxGroupItems];
  unsigned char horizontal;  // items in one row
  unsigned char tracking;    // set by the group while the mouse is held
};

// Attaches the group, lays out its items and sizes the control.
void CT_SetControlGroup(Control* control, ControlGroup* group);
unsigned char CTL_GroupCustom(Control* control, unsigned char action);
// Item under the pointer, -1 for none.
short CTL_GroupItemAt(const Control* control);
