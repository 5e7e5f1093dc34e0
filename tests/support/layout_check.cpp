/*
 * Works out each control's painted screen rectangle from its window-relative rectangle and its
 * type, then checks a window's controls against the well and each other. LayoutFaults selects font
 * 0 first, since the text-dependent areas use the current font. It then tests containment and
 * pairwise overlap over the control chain, adds button-row centring for dialogs and hotkey clashes
 * for every window. ButtonRowFaults and HotkeyFaults called on their own do not set the font. Each
 * fault is one readable string.
 */
#include "tests/support/layout_check.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "gfx/draw.h"
#include "ui/control.h"
#include "ui/font.h"
#include "ui/menu.h"
#include "ui/title.h"
#include "ui/window.h"

namespace {

std::string Describe(const Control* control, const PaintedArea& a) {
  char text[160];
  // The 160-byte buffer truncates a long title rather than overflowing.
  std::snprintf(text, sizeof text, "\"%s\" (type %d, id %d) at (%d, %d)-(%d, %d)",
                control->title && control->title->text ? control->title->text : "", control->type,
                control->id, a.x1, a.y1, a.x2, a.y2);
  return text;
}

// Areas are half-open, so two that only share an edge (a.x2 == b.x1) don't overlap.
bool Overlap(const PaintedArea& a, const PaintedArea& b) {
  return a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2;
}

// Equal edges count as inside.
bool Inside(const PaintedArea& inner, const PaintedArea& outer) {
  return inner.x1 >= outer.x1 && inner.y1 >= outer.y1 && inner.x2 <= outer.x2 &&
         inner.y2 <= outer.y2;
}

}  // namespace

// Control coordinates are relative to the window's top-left corner. Label example: window y1 50,
// control y2 20, font height 10 gives rows 59 to 69. For a check box, std::min lets a short
// control grow upwards: top 10, bottom 20, height 12 gives a top of min(13, 8) = 8.
PaintedArea ControlArea(const Window* window, const Control* control) {
  const int h = CT_FontHeight();
  const int ww = CT_TextWidth("WW");
  const int left = window->x1 + control->x1, top = window->y1 + control->y1;
  const int right = window->x1 + control->x2, bottom = window->y1 + control->y2;
  const int titleWidth =
      control->title && control->title->text ? CT_TextWidth(control->title->text) : 0;
  switch (control->type) {
    case CT_LABEL:  // pen at (left, bottom - 1)
      return {left, bottom - 1 - h, left + titleWidth, bottom - 1};
    case CT_BUTTON:
    case CT_DEFAULT:  // black lines just outside the face
      return {left - 1, top - 1, right + 1, bottom + 1};
    case CT_CHECK:  // indicator outline from top + 3, text cell ending at bottom
      return {left + ww / 4 - 1, std::min(top + 3, bottom - h), right, bottom};
    case CT_GROUP:  // frame one pixel outside, caption straddling the top
      return {left - 1, std::min(top - 1, top - h / 2), right + 1, bottom + 1};
    case CT_EDIT:  // title from left, sunken box from one row above to one below
      return {left, std::min(top - 2, bottom - h), right + 1, bottom + 2};
    case CT_BOX:
    case CT_LIST:  // sunken edges one pixel outside
      return {left - 1, top - 1, right + 1, bottom + 1};
    default:
      return {left, top, right, bottom};
  }
}

// Areas may reach one pixel above and left of the window rectangle and up to three pixels past its
// right and bottom edges.
PaintedArea WellInside(const Window* window) {
  return {window->x1 - 1, window->y1 - 1, window->x2 + 3, window->y2 + 3};
}

std::vector<std::string> LayoutFaults(const Window* window) {
  DR_SetFont(0);
  std::vector<std::string> faults;
  const PaintedArea well = WellInside(window);
  // The inner loop starts after A, so each pair is compared once and an overlap is reported once,
  // from the earlier control.
  for (const Control* a = window->controls; a; a = a->next) {
    const PaintedArea area = ControlArea(window, a);
    if (!Inside(area, well)) {
      char text[80];
      std::snprintf(text, sizeof text, " is not inside the well (%d, %d)-(%d, %d)", well.x1,
                    well.y1, well.x2, well.y2);
      faults.push_back(Describe(a, area) + text);
    }
    for (const Control* b = a->next; b; b = b->next) {
      const PaintedArea other = ControlArea(window, b);
      if (Overlap(area, other))
        faults.push_back(Describe(a, area) + " overlaps " + Describe(b, other));
    }
  }
  if (window->flags & WF_DIALOG) {
    for (const std::string& fault : ButtonRowFaults(window)) faults.push_back(fault);
  }
  for (const std::string& fault : HotkeyFaults(window)) faults.push_back(fault);
  return faults;
}

namespace {

bool IsButton(const Control* c) { return c->type == CT_BUTTON || c->type == CT_DEFAULT; }

}  // namespace

// Buttons are grouped by equal top y1, and rowsSeen makes each row checked once, from its first
// button. The row spans from the leftmost painted edge to the rightmost. Any non-button whose
// toolkit rows overlap the first button's rows puts the row beside something else, and it is
// skipped. Margins are measured to the window's x1 and x2: 10 and 11 pass, 10 and 12 fail.
std::vector<std::string> ButtonRowFaults(const Window* window) {
  std::vector<std::string> faults;
  std::vector<int> rowsSeen;
  for (const Control* a = window->controls; a; a = a->next) {
    if (!IsButton(a) || std::find(rowsSeen.begin(), rowsSeen.end(), a->y1) != rowsSeen.end())
      continue;
    rowsSeen.push_back(a->y1);
    int left = ControlArea(window, a).x1, right = ControlArea(window, a).x2;
    bool alone = true;
    std::string names;
    for (const Control* b = window->controls; b; b = b->next) {
      if (IsButton(b) && b->y1 == a->y1) {
        left = std::min(left, ControlArea(window, b).x1);
        right = std::max(right, ControlArea(window, b).x2);
        names += std::string(names.empty() ? "" : ",") + (b->title ? b->title->text : "");
      } else if (b->y1 < a->y2 && a->y1 < b->y2) {
        alone = false;
      }
    }
    if (!alone) continue;
    const int leftMargin = left - window->x1, rightMargin = window->x2 - right;
    if (std::abs(leftMargin - rightMargin) > 1) {
      char text[200];
      std::snprintf(text, sizeof text,
                    "buttons%s stand off-centre: %d pixels left of them, %d right", names.c_str(),
                    leftMargin, rightMargin);
      faults.push_back(text);
    }
  }
  return faults;
}

// A hotkey of 0 means none. Clashes with the menu bar go through MN_TakesHotkey; each clashing
// pair is reported once, from the earlier control.
std::vector<std::string> HotkeyFaults(const Window* window) {
  std::vector<std::string> faults;
  for (const Control* a = window->controls; a; a = a->next) {
    if (!a->title || a->title->hotkey == 0) continue;
    const std::string name = a->title->text ? a->title->text : "";
    if (MN_TakesHotkey(a->title->hotkey))
      faults.push_back("the Alt key of \"" + name + "\" opens a menu of the bar");
    for (const Control* b = a->next; b; b = b->next) {
      if (b->title && b->title->hotkey == a->title->hotkey)
        faults.push_back("\"" + name + "\" and \"" + (b->title->text ? b->title->text : "") +
                         "\" answer the same Alt key");
    }
  }
  return faults;
}
