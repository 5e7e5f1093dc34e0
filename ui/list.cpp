// Lists: an item area whose rows the creator draws, a scroll bar with a
// draggable thumb, keyboard navigation and double clicks.
#include "ui/list.h"

#include <algorithm>
#include <climits>

#include "gfx/draw.h"
#include "gfx/input.h"
#include "gfx/sound.h"
#include "lib/exit.h"
#include "ui/control.h"
#include "ui/controls.h"
#include "ui/font.h"
#include "ui/window.h"

namespace {

// Kind state slots in the control record.
enum { kScrollLeft = 0, kThumbTop = 1, kThumbBottom = 2, kHasRelease = 3 };
// Two releases of the mouse button count as a double click when the second comes at most this many
// ticks after the first.
constexpr std::uint32_t kDoubleClickTicks = 5;
constexpr int kMinThumb = 10;

// The list attached by CT_SetControlList. It is null until that call, and Draw and Track each
// check for that.
ControlList* ListOf(const Control* control) { return static_cast<ControlList*>(control->data); }

// Gives the x where the scroll bar begins: the width of "WW" in font 0, measured in from the right
// edge. This is the same width CT_SetControlList adds to the control, so the item area keeps the
// list's width. As a side effect the current font becomes 0.
short ScrollLeft(const CT_ScreenRect& r) {
  DR_SetFont(0);
  return static_cast<short>(r.right - CT_TextWidth("WW"));
}

// Thumb height: the visible share of the trough, never below 10 pixels and
// never taller than the trough itself.
int ThumbHeight(const ControlList* list, int trough) {
  // Example: a trough of 100 pixels with 10 rows and 40 items gives 100*10/40 = 25. The product is
  // computed in long before dividing. An empty list gives a thumb that fills the trough.
  int th = list->count > 0 ? static_cast<int>(static_cast<long>(trough) * list->rows / list->count)
                           : trough;
  th = std::max(th, kMinThumb);
  return std::min(th, trough);
}

// Draws the sunken item box with the creator's rows inside it, then the sunken trough with its
// thumb. It records the thumb's extent in the control state, where Track hit-tests it. Without a
// list, only the item box is drawn.
void Draw(Control* control) {
  ControlList* list = ListOf(control);
  CT_ScreenRect r = CTL_ScreenRect(control);
  short sb = ScrollLeft(r);
  control->state[kScrollLeft] = sb;
  CTL_DrawSunkenBox(r.left, r.top, static_cast<short>(sb - 2), r.bottom);
  if (!list) return;
  // Counts how many rows to draw, which is fewer when the end of the list is in view. Example:
  // count 12, top 8, rows 10 gives 4 rows. A top past the last item gives a count of zero or less,
  // so the row routine is skipped.
  int n = list->top + list->rows >= list->count ? list->count - list->top : list->rows;
  if (n > 0 && list->rowRoutine)
    list->rowRoutine(list, static_cast<short>(r.left + 2), static_cast<short>(r.top + 2), list->top,
                     static_cast<short>(n));
  CTL_DrawSunkenBox(static_cast<short>(sb + 2), r.top, r.right, r.bottom);
  int trough = r.bottom - r.top;
  int th = ThumbHeight(list, trough);
  // Places the thumb by top's share of the item count over the trough's free travel. Example:
  // trough 100, thumb 25, top 20, count 40 gives r.top + 75*20/40 = r.top + 37.
  int thumbTop =
      list->count > 0
          ? r.top + static_cast<int>(static_cast<long>(trough - th) * list->top / list->count)
          : r.top;
  int thumbBottom = thumbTop + th;
  // If the computed thumb would run past the trough, it is pinned to the bottom and keeps its
  // height.
  if (thumbBottom > r.bottom) {
    thumbBottom = r.bottom;
    thumbTop = r.bottom - th;
  }
  // A press is judged against these extents, that is, against the thumb as it was last drawn.
  control->state[kThumbTop] = static_cast<short>(thumbTop);
  control->state[kThumbBottom] = static_cast<short>(thumbBottom);
  CTL_DrawButton(nullptr, 0, static_cast<short>(sb + 2), static_cast<short>(thumbTop), r.right,
                 static_cast<short>(thumbBottom));
}

void Redraw(Control* control) {
  Draw(control);
  DR_UpdateScreen();
}

// Keeps the selection in view after it moved.
void FollowSelection(ControlList* list) {
  // Scrolls by the least amount that puts the selection on the first or the last visible row.
  // Example: rows 10, top 0, selected 12 gives top 3.
  if (list->selected < list->top) list->top = list->selected;
  if (list->selected >= list->top + list->rows)
    list->top = static_cast<short>(list->selected - list->rows + 1);
}

// Acts only when the list has items and is focused or sole, and only for the six navigation keys.
// It moves the selection, scrolls it into view and redraws.
unsigned char KeyTest(Control* control) {
  ControlList* list = ListOf(control);
  if (!list || list->count <= 0) return 0;
  if (!(control->flags & (CF_FOCUSED | CF_SOLE))) return 0;
  const int n = list->count, v = list->rows;
  int s = list->selected;
  switch (CT_KeyEvent()->scan) {
    case SC_HOME:
      s = 0;
      break;
    case SC_UP:
      if (s > 0) --s;
      break;
    case SC_PGUP:
      // Page Up moves v-1 rows, so one row stays in view. Example: v 10, s 25 gives 16. Any s up
      // to v goes to 0.
      s = s > v ? s - (v - 1) : 0;
      break;
    case SC_END:
      s = n - 1;
      break;
    case SC_DOWN:
      if (s < n - 1) ++s;
      break;
    case SC_PGDN:
      // Page Down mirrors Page Up. Example: n 40, v 10, s 25 gives 34. With s 31, s+v is not below
      // 40, so it goes to the last item, 39.
      s = s + v < n ? s + (v - 1) : n - 1;
      break;
    default:
      return 0;
  }
  // A key that leaves the selection where it was, such as Up on the first item, causes no redraw.
  if (s == list->selected) return 0;
  list->selected = static_cast<short>(s);
  FollowSelection(list);
  Redraw(control);
  return 0;  // the key goes on to the following controls
}

// Discards events until the mouse button is released, so the click is used up without any effect.
void WaitForRelease() {
  while (IN_GetEvent(EV_MOUSEUP)->type != EV_MOUSEUP) {
  }
}

// Selects rows while the button is held; returns nonzero on a double click.
bool TrackRows(Control* control) {
  ControlList* list = ListOf(control);
  CT_ScreenRect r = CTL_ScreenRect(control);
  const int firstTop = r.top + 2;
  // INT_MIN means no pointer row has been settled. It makes the first pass act, and it keeps the
  // auto-scroll going while the pointer is outside the rows.
  int last = INT_MIN;
  std::uint32_t releaseTicks = 0;
  while (true) {
    int y = CT_PointerY;
    // Work is done only when the pointer has moved to a new y, or when an auto-scroll step is due.
    if (y != last && list->count > 0) {
      if (y < firstTop) {
        if (list->top > 0) --list->top;
        list->selected = list->top;
        last = INT_MIN;  // keep scrolling while the pointer stays above
      } else {
        // Example: rows start at y 52 and each is 12 pixels high, so a pointer at y 80 is row 2.
        // That selects top+2, clamped to the last item when the list ends inside the view.
        int row = (y - firstTop) / list->rowHeight;
        if (row < list->rows) {
          list->selected = static_cast<short>(std::min(list->top + row, list->count - 1));
          last = y;
        } else {
          // Below the last visible row, the view scrolls down by one while more items remain, and
          // the bottom visible row is selected.
          if (list->top + list->rows < list->count) ++list->top;
          list->selected =
              static_cast<short>(std::min(list->top + list->rows - 1, list->count - 1));
          last = INT_MIN;
        }
      }
      Redraw(control);
    }
    // Beyond the rows the list scrolls on by itself, a row a tick.
    if (last == INT_MIN) IN_WakeBy(SD_TickCount + 1);
    // Blocks until an event arrives or the wake time passes. The pointer is refreshed on every
    // pass, and a mouse-up ends the tracking.
    const IN_Event* event = IN_GetEvent(EV_MOUSEUP);
    CT_PointerX = IN_MouseX;
    CT_PointerY = IN_MouseY;
    if (event->type == EV_MOUSEUP) {
      releaseTicks = event->ticks;
      break;
    }
  }
  // Compares against the previous release on this control, using unsigned tick arithmetic.
  // Example: the previous release at tick 100 and this one at 104 give 4, which is at most 5, so
  // it is a double click. Each release is stored, so a third quick click pairs with the second.
  bool doubleClick =
      control->state[kHasRelease] && releaseTicks - control->stateTicks <= kDoubleClickTicks;
  control->stateTicks = releaseTicks;
  control->state[kHasRelease] = 1;
  return doubleClick;
}

// Keeps the thumb's centre under the pointer and maps the thumb's position in its travel to the
// first visible item. Example: r.top 50, trough 100, thumb 25, travel 75, count 40. A pointer at y
// 100 gives pos 38 and top 38*40/75 = 20.
void DragThumb(Control* control) {
  ControlList* list = ListOf(control);
  CT_ScreenRect r = CTL_ScreenRect(control);
  const int trough = r.bottom - r.top;
  const int th = ThumbHeight(list, trough);
  const int travel = trough - th;
  int last = INT_MIN;
  while (true) {
    int y = CT_PointerY;
    // The travel is zero when the thumb fills the trough. Dragging then does nothing, and the
    // division by travel is never reached.
    if (y != last && travel > 0) {
      int pos = std::clamp(y - r.top - th / 2, 0, travel);
      long first = static_cast<long>(pos) * list->count / travel;
      list->top = static_cast<short>(std::min<long>(first, std::max(list->count - 1, 0)));
      Redraw(control);
    }
    last = y;
    const IN_Event* event = IN_GetEvent(EV_MOUSEUP);
    CT_PointerX = IN_MouseX;
    CT_PointerY = IN_MouseY;
    if (event->type == EV_MOUSEUP) break;
  }
}

// Dispatches on where the button went down: left of the scroll bar it tracks rows, on the thumb it
// drags, and elsewhere in the trough it steps a page.
void Track(Control* control) {
  ControlList* list = ListOf(control);
  if (control->flags & CF_DISABLED) {
    CTL_TrackMouse(control);  // only says "This item is disabled"
    return;
  }
  // With no list attached, the click is swallowed until the button is released.
  if (!list) {
    WaitForRelease();
    return;
  }
  if (CT_PointerX < ScrollLeft(CTL_ScreenRect(control))) {
    // A double click on the rows fires the default control, if one is set, by reporting its id.
    if (TrackRows(control) && list->defaultControl) CT_FiredId = list->defaultControl->id;
    return;
  }
  if (CT_PointerY >= control->state[kThumbTop] && CT_PointerY <= control->state[kThumbBottom]) {
    DragThumb(control);
    return;
  }
  // A page step moves the view, not the selection.
  if (CT_PointerY < control->state[kThumbTop])
    list->top = list->top < list->rows ? 0 : static_cast<short>(list->top - list->rows);
  else
    list->top = static_cast<short>(std::min(list->top + list->rows, std::max(list->count - 1, 0)));
  // One page step per press: there is no repeat while the button is held.
  Redraw(control);
  WaitForRelease();
}

}  // namespace

// Exits if width, row height or rows is zero. Example: width 200, "WW" 20 pixels wide, 10 rows of
// 12 pixels gives x2 = x1+224 and y2 = y1+124. The extra 4 pixels are the 2-pixel inset on each
// side.
void CT_SetControlList(Control* control, ControlList* list) {
  if (list->width == 0 || list->rowHeight == 0 || list->rows == 0)
    LB_Exit("CT_SetControlList: Invalid list parameter");
  control->data = list;
  DR_SetFont(0);
  control->x2 = static_cast<short>(control->x1 + list->width + CT_TextWidth("WW") + 4);
  control->y2 = static_cast<short>(control->y1 + list->rows * list->rowHeight + 4);
  if (list->selected >= list->top + list->rows) list->top = list->selected;
  // Until the first draw, the scroll bar's edge comes from the size.
  control->state[kScrollLeft] = static_cast<short>(CTL_ScreenRect(control).right);
}

// Handles the list's own actions and passes the rest to CT_StandardCustom. Preparing returns
// without running the standard handler, which would clear CF_SOLE.
unsigned char CTL_ListCustom(Control* control, unsigned char action) {
  switch (action) {
    case CA_PREPARE:
      return 0;  // a list keeps its sole bit
    case CA_DRAW:
      Draw(control);
      return 0;
    case CA_KEYTEST:
      return KeyTest(control);
    case CA_TRACK:
      Track(control);
      return 0;
    default:
      return CT_StandardCustom(control, action);
  }
}
