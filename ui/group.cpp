// Radio groups: a framed panel of up to six items, exactly one selected.
#include "ui/group.h"

#include "gfx/draw.h"
#include "lib/exit.h"
#include "ui/control.h"
#include "ui/controls.h"
#include "ui/draw_rect.h"
#include "ui/font.h"
#include "ui/status.h"
#include "ui/title.h"
#include "ui/window.h"

namespace {

ControlGroup* GroupOf(const Control* control) { return static_cast<ControlGroup*>(control->data); }

void Draw(Control* control) {
  ControlGroup* group = GroupOf(control);
  CT_ScreenRect r = CTL_ScreenRect(control);
  DR_SetFont(0);
  const int h = CT_FontHeight();
  // A black frame one pixel outside, then the grey panel.
  CTL_Rect(0, r.left - 1, r.top - 1, r.right + 1, r.bottom + 1);
  CTL_Rect(7, r.left, r.top, r.right, r.bottom);
  // The caption straddles the top border.
  CTL_Rect(7, r.left + 4, r.top - h / 2, r.left + CT_TextWidth(control->title->text) + 8,
           r.top + 1);
  LB_DrawTitle(control->title, 0, CTL_TextColor(control->flags), static_cast<short>(r.left + 6),
               static_cast<short>(r.top - h / 2 + h));
  if (!group) return;
  const short ww = CT_TextWidth("WW");
  for (short i = 0; i < group->count; ++i) {
    const ControlGroupItem& item = group->items[i];
    unsigned char flags = item.flags;
    // Only the pending item looks pressed, and only while the whole group is pressed.
    if ((control->flags & CF_PRESSED) && group->pending == i) flags |= CF_PRESSED;
    DR_SetFont(0);
    DR_SetTextColor(CTL_TextColor(flags));
    DR_PenX = static_cast<std::uint16_t>(r.left + item.x1 + ww);
    DR_PenY = static_cast<std::int16_t>(r.top + item.y2);
    DR_DrawString(item.text);
    DR_MarkStringDirty();
    short x = static_cast<short>(r.left + item.x1 + ww / 4);
    CTL_DrawIndicator((control->flags & CF_DISABLED) ? 2 : 10, flags, x,
                      static_cast<short>(r.top + item.y1 + 1), static_cast<short>(x + ww / 2),
                      static_cast<short>(r.top + item.y2 - 2));
  }
}

// The old selection loses its tick and press, and the pending item is ticked. A pending of -1 (a
// press between items) changes nothing, but the group is still unpressed and redrawn.
void Fire(Control* control) {
  ControlGroup* group = GroupOf(control);
  if (group && group->pending >= 0 && group->pending < group->count) {
    ControlGroupItem& old = group->items[group->selected];
    old.flags &= static_cast<unsigned char>(~(CF_TICKED | CF_PRESSED));
    group->selected = group->pending;
    group->items[group->selected].flags |= CF_TICKED;
  }
  control->flags &= static_cast<unsigned char>(~CF_PRESSED);
  control->custom(control, CA_DRAW);
}

}  // namespace

void CT_SetControlGroup(Control* control, ControlGroup* group) {
  if (group->count <= 0) LB_Exit("CT_SetControlGroup: Zero group count");
  // More than six items would run past the record.
  if (group->count > CT_MaxGroupItems) group->count = CT_MaxGroupItems;
  if (group->selected < 0 || group->selected >= group->count) group->selected = 0;
  control->data = group;
  group->pending = -1;
  DR_SetFont(0);
  const short h = CT_FontHeight();
  const short ww = CT_TextWidth("WW");
  const short wOne = CT_TextWidth("W");
  // The width starts from the caption plus its margins and grows to the widest item.
  int w = CT_TextWidth(control->title->text) + 12;
  // The first item sits just below the caption, at (4, h/2 + 2).
  int y = h / 2 + 2;
  int x = 4;
  for (short i = 0; i < group->count; ++i) {
    ControlGroupItem& item = group->items[i];
    int iw = CT_TextWidth(item.text) + ww;
    if (iw > w) w = iw;
    // Every tick is cleared here and only the selection is ticked after the loop, so exactly one
    // item is ticked.
    item.flags &= static_cast<unsigned char>(~CF_TICKED);
    item.x1 = static_cast<short>(x);
    item.x2 = static_cast<short>(x + iw);
    item.y1 = static_cast<short>(y);
    item.y2 = static_cast<short>(y + h);
    if (group->horizontal)
      x += iw + wOne;
    else
      y += h;
  }
  group->items[group->selected].flags |= CF_TICKED;
  if (group->horizontal) {
    // A row's width is where the last item ends, and y adds the single row's height.
    w = x - wOne;
    y += h;
  }
  // The width can only grow here, while the height is always recomputed.
  if (control->x2 < control->x1 + w + 8) control->x2 = static_cast<short>(control->x1 + w + 8);
  control->y2 = static_cast<short>(control->y1 + y + 2);
}

short CTL_GroupItemAt(const Control* control) {
  const ControlGroup* group = GroupOf(control);
  if (!group) return -1;
  CT_ScreenRect r = CTL_ScreenRect(control);
  for (short i = 0; i < group->count; ++i) {
    const ControlGroupItem& item = group->items[i];
    // Half-open item rectangles in screen pixels.
    if (r.left + item.x1 <= CT_PointerX && CT_PointerX < r.left + item.x2 &&
        r.top + item.y1 <= CT_PointerY && CT_PointerY < r.top + item.y2)
      return i;
  }
  return -1;
}

unsigned char CTL_GroupCustom(Control* control, unsigned char action) {
  ControlGroup* group = GroupOf(control);
  switch (action) {
    case CA_DRAW:
      Draw(control);
      return 0;
    case CA_KEYTEST:
      if (!CT_StandardCustom(control, CA_KEYTEST)) return 0;
      // A hot key makes the next item pending, wrapping around: with item 2 of 3 selected, item 0
      // becomes pending.
      if (group) group->pending = static_cast<short>((group->selected + 1) % group->count);
      return 1;
    case CA_HITTEST:
      if (!CT_StandardCustom(control, CA_HITTEST)) return 0;
      // A press on the frame outside every item leaves pending at -1.
      if (group) group->pending = CTL_GroupItemAt(control);
      return 1;
    case CA_STILLIN:
      // Counts as still in only while the pointer stays on the item first pressed.
      return group && CTL_GroupItemAt(control) == group->pending ? 1 : 0;
    case CA_TRACK:
      // While tracking, CA_STATUS shows the pending item's message instead of the group's.
      if (group) group->tracking = 1;
      CTL_TrackMouse(control);
      if (group) group->tracking = 0;
      return 0;
    case CA_STATUS:
      if (group && group->tracking && group->pending >= 0)
        MN_SetStatus(group->items[group->pending].message);
      else
        MN_SetStatus(control->title->message);
      return 0;
    case CA_FIRE:
      Fire(control);
      return 0;
    default:
      return CT_StandardCustom(control, action);
  }
}
