// A window's layout as the user sees it: every control's painted area must
// lie inside the window's well and no two controls' areas may overlap; in a
// dialog every row of push buttons with nothing else beside it stands
// centred in the interior (margins within 1 pixel); and no Alt key reaches
// two controls, or a control and the menu bar.
//
//   for (const std::string& fault : LayoutFaults(window)) ADD_FAILURE() << fault;
//
// A control's painted area is worked out from its toolkit rectangle and
// its kind: a button with its black outline, a check box from its
// indicator's outline to its text, a radio group with its frame and the
// caption above it, a sunken box (list, edit field, boxed label) with its
// edge lines, a label the text cell it draws. The font is the current one.
#pragma once

#include <string>
#include <vector>

struct Control;
struct Window;

struct PaintedArea {
  int x1, y1, x2, y2;  // screen pixels, half-open
};

PaintedArea ControlArea(const Window* window, const Control* control);
// The inside of the well: the interior with the light-grey margin that the
// well's bevels leave around it.
PaintedArea WellInside(const Window* window);

// One line per fault, naming the controls by their text; empty when sound.
std::vector<std::string> LayoutFaults(const Window* window);
// The last two checks on their own (LayoutFaults makes them too).
std::vector<std::string> ButtonRowFaults(const Window* window);
std::vector<std::string> HotkeyFaults(const Window* window);
