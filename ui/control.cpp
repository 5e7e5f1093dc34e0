// The control model: creation, chains, focus and the one dispatch routine
// between the screens' event loops and their controls.
#include "ui/control.h"

#include <cstring>
#include <memory>

#include "gfx/draw.h"
#include "gfx/input.h"
#include "gfx/sound.h"
#include "lib/exit.h"
#include "lib/memory.h"
#include "lib/text_layout.h"
#include "ui/controls.h"
#include "ui/edit.h"
#include "ui/font.h"
#include "ui/group.h"
#include "ui/list.h"
#include "ui/menu.h"
#include "ui/paragraph.h"
#include "ui/title.h"
#include "ui/window.h"

// Set to 1 when Tab moves the focus in CT_DispatchEvent, and cleared by CT_PrepareControls.
unsigned char CT_FocusMoved = 0;
// Ticks since the previous dispatch, updated just before controls get CA_IDLE.
std::uint32_t CT_ElapsedTicks = 0;
short CT_PointerX = 0;
short CT_PointerY = 0;
// Cleared before CA_TRACK. Whatever it holds afterwards is what CT_DispatchEvent returns for a
// mouse press.
unsigned char CT_FiredId = 0;

namespace {

// The chain passed to the latest dispatch, readable through CT_DialogChain.
Control* DialogChain = nullptr;
// A copy of the key event being dispatched, exposed through CT_KeyEvent to the key test and fire
// handlers.
IN_Event KeyEvent{};
// Tick count at the previous dispatch, or at CT_PrepareControls, so setup time isn't counted as
// elapsed.
std::uint32_t LastDispatch = 0;

struct ControlDeleter {
  // Releases a half-built control if CT_NewControl fails before returning. It skips CA_FREE
  // because no custom routine has been initialised yet.
  void operator()(Control* control) const {
    if (!control) return;
    LB_FreeTitle(control->title);
    LB_Free(control);
  }
};

struct BlockDeleter {
  void operator()(char* block) const { LB_Free(block); }
};

void FreeControl(Control* control) {
  // The custom routine releases its own data before the title and block go.
  control->custom(control, CA_FREE);
  LB_FreeTitle(control->title);
  LB_Free(control);
}

bool ShiftHeld(const IN_Event& event) { return (event.shift & (SH_LSHIFT | SH_RSHIFT)) != 0; }

Control* NextInChain(Control* chain, Control* control) {
  return control->next ? control->next : chain;
}

// control must be in the chain. This is a linear scan, and the head's predecessor is the last
// control.
Control* PreviousInChain(Control* chain, Control* control) {
  Control* previous = chain;
  if (control == chain) {
    while (previous->next) previous = previous->next;
    return previous;
  }
  while (previous->next != control) previous = previous->next;
  return previous;
}

void MoveFocusByTab(Control* chain, bool backwards) {
  // When nothing is focused, the search starts from the head, so the head itself is passed over
  // unless it is the only enabled control.
  Control* start = chain;
  for (Control* c = chain; c; c = c->next)
    if (c->flags & CF_FOCUSED) {
      start = c;
      break;
    }
  const bool startFocused = (start->flags & CF_FOCUSED) != 0;
  Control* reached = start;
  do {
    reached = backwards ? PreviousInChain(chain, reached) : NextInChain(chain, reached);
  } while (reached != start && (reached->flags & CF_DISABLED));

  if (reached == start) {
    // Nothing else can take the focus: an unfocused, enabled start takes it.
    if (startFocused || (start->flags & CF_DISABLED)) return;
  }
  // The old focus is dropped before the new one is granted.
  if (startFocused) start->custom(start, CA_UNFOCUS);
  reached->custom(reached, CA_FOCUS);
}

}  // namespace

Control* CT_DialogChain() { return DialogChain; }
const IN_Event* CT_KeyEvent() { return &KeyEvent; }

CT_ScreenRect CTL_ScreenRect(const Control* control) {
  // Control coordinates are relative to the window area, so its top-left corner is added.
  return CT_ScreenRect{
      static_cast<short>(control->x1 + WN_Area.x1), static_cast<short>(control->y1 + WN_Area.y1),
      static_cast<short>(control->x2 + WN_Area.x1), static_cast<short>(control->y2 + WN_Area.y1)};
}

Control* CT_NewControl(unsigned char type, unsigned char id, short x, short y, short width,
                       short height, const char* text, const char* message,
                       unsigned char shortcut) {
  if (!text) text = "";
  std::unique_ptr<Control, ControlDeleter> control(
      static_cast<Control*>(LB_Calloc(sizeof(Control))));
  std::size_t length = std::strlen(text);
  std::unique_ptr<char, BlockDeleter> padded(static_cast<char*>(LB_Alloc(length + 3)));
  if (!control || !padded) LB_Exit("CT_NewControl: Not enough memory for control");
  // The text is padded with a space on each side: "OK" becomes " OK " in a 5-byte block, counting
  // the terminator.
  padded.get()[0] = ' ';
  std::memcpy(padded.get() + 1, text, length);
  padded.get()[length + 1] = ' ';
  padded.get()[length + 2] = '\0';

  control->type = type;
  control->id = id;
  control->title = LB_MakeTitle(shortcut, padded.get(), message);
  // The padded block is freed once the title has been made.
  padded.reset();
  control->x1 = x;
  control->y1 = y;

  // Selects font 0 so the measurements below use it.
  DR_SetFont(0);
  // A width of 0 means measure the title. Buttons and default buttons are measured with the button
  // flag set.
  if (width == 0) {
    width = static_cast<short>(LB_ControlWidth(CT_FontMetrics(), control->title->text,
                                               type == CT_BUTTON || type == CT_DEFAULT));
  }
  if (height == 0) height = static_cast<short>(CT_FontHeight() + 3);
  if (width == 0 || height == 0) LB_Exit("CT_NewControl: Zero sized control");

  switch (type) {
    case CT_BOX:
      control->custom = CTL_BoxCustom;
      // Boxes, labels and paragraphs are disabled so the Tab and key searches pass over them.
      control->flags |= CF_DISABLED;
      break;
    case CT_LABEL:
      control->custom = CTL_LabelCustom;
      control->flags |= CF_DISABLED;
      break;
    case CT_PARA:
      control->custom = CTL_ParaCustom;
      control->flags |= CF_DISABLED;
      break;
    case CT_BUTTON:
    case CT_DEFAULT:
      control->custom = CTL_ButtonCustom;
      break;
    case CT_CHECK:
      control->custom = CT_CheckCustom;
      // Check boxes are widened by the width of "WW" to make room for the box.
      width = static_cast<short>(width + CT_TextWidth("WW"));
      break;
    case CT_GROUP:
      control->custom = CTL_GroupCustom;
      break;
    case CT_LIST:
      control->custom = CTL_ListCustom;
      break;
    case CT_EDIT:
      control->custom = CTL_EditCustom;
      break;
    case CT_CUSTOM:
      // A CT_CUSTOM control exits the program if used before CT_SetCustom gives it a real routine.
      control->custom = InvalidCustom;
      break;
    default:
      LB_Exit("CT_NewControl: Unrecognized control type");
  }
  control->x2 = static_cast<short>(x + width);
  control->y2 = static_cast<short>(y + height);
  // CT_CUSTOM skips CA_INIT here because CT_SetCustom sends it.
  if (type != CT_CUSTOM) control->custom(control.get(), CA_INIT);
  return control.release();
}

void CT_AddControl(Control** chain, Control* control) {
  // next is cleared so the appended control doesn't bring another chain along.
  control->next = nullptr;
  Control** link = chain;
  while (*link) link = &(*link)->next;
  *link = control;
}

void CTL_DetachControl(Control** chain, Control* control) {
  for (Control** link = chain; *link; link = &(*link)->next) {
    if (*link == control) {
      *link = control->next;
      control->next = nullptr;
      return;
    }
  }
  // Detaching a control that isn't in the chain ends the program.
  LB_Exit("CTL_DetachControl: Control not in chain");
}

void CT_FreeControls(Control** chain) {
  Control* control = *chain;
  while (control) {
    // next is read before FreeControl releases the block.
    Control* next = control->next;
    FreeControl(control);
    control = next;
  }
  *chain = nullptr;
}

Control* CT_FindControl(Control* chain, unsigned char id) {
  for (Control* control = chain; control; control = control->next)
    if (control->id == id) return control;
  return nullptr;
}

void CT_SettleHotkeys(Control* chain) {
  for (Control* control = chain; control; control = control->next) {
    Title* title = control->title;
    // Only titles whose hotkey equals their shortcut are checked.
    if (!title || title->hotkey == 0 || title->shortcut != title->hotkey) continue;
    bool taken = MN_TakesHotkey(title->hotkey);
    for (const Control* other = chain; other && !taken; other = other->next)
      taken = other != control && other->title && other->title->hotkey == title->hotkey;
    if (!taken) continue;
    title->hotkey = 0;
    title->underlineStart = title->underlineEnd = -1;
  }
}

void CT_PrepareControls(Control* chain) {
  CT_SettleHotkeys(chain);
  // Resets the tick baseline so the first ElapsedTicks doesn't include setup.
  LastDispatch = SD_TickCount;
  for (Control* control = chain; control; control = control->next) {
    bool sole = true;
    for (Control* other = chain; other; other = other->next)
      if (other != control && other->type == control->type) sole = false;
    if (sole) control->flags |= CF_SOLE;
    control->custom(control, CA_PREPARE);
  }
  CT_FocusMoved = 0;
}

unsigned char CT_DispatchEvent(Control* chain, const IN_Event* event) {
  // WN_TopWindow runs before any control is asked about the event.
  WN_TopWindow();
  DialogChain = chain;
  // Tracking polls the queue, which overwrites the caller's event record.
  const IN_Event current = *event;

  if (current.type == EV_MOUSEDOWN) {
    CT_PointerX = current.x;
    CT_PointerY = current.y;
    for (Control* control = chain; control; control = control->next) {
      // Only the first control to claim the press is tracked. The idle pass is then skipped for
      // this event.
      if (control->custom(control, CA_HITTEST)) {
        CT_FiredId = 0;
        control->custom(control, CA_TRACK);
        return CT_FiredId;
      }
    }
  } else if (current.type == EV_KEY) {
    KeyEvent = current;
    for (Control* control = chain; control; control = control->next) {
      if (control->flags & CF_DISABLED) continue;
      // Disabled controls never see keys. The first enabled control to claim one fires, and its id
      // is returned.
      if (control->custom(control, CA_KEYTEST)) {
        control->custom(control, CA_KEYFIRE);
        return control->id;
      }
    }
    // Tab moves the focus only when no control claimed it, so a control can keep Tab for itself.
    // The chain check guards the head that MoveFocusByTab dereferences.
    if (current.scan == SC_TAB && chain) {
      MoveFocusByTab(chain, ShiftHeld(current));
      DR_UpdateScreen();
      CT_FocusMoved = 1;
    }
  }

  std::uint32_t now = SD_TickCount;
  // Unsigned subtraction stays correct across a wrap: 0xFFFFFFF0 to 0x10 gives 32.
  CT_ElapsedTicks = now - LastDispatch;
  LastDispatch = now;
  bool redrawn = false;
  for (Control* control = chain; control; control = control->next)
    if (control->custom(control, CA_IDLE)) redrawn = true;
  // The screen is updated once, however many controls redrew.
  if (redrawn) DR_UpdateScreen();
  // Idle passes and unclaimed events both return 0.
  return 0;
}

Control* CT_SetFocus(Control* chain, Control* control) {
  // Returns the previously focused control, control itself if it already had the focus, or nullptr
  // if nothing was focused.
  if (control->flags & CF_FOCUSED) return control;
  Control* previous = nullptr;
  for (Control* other = chain; other; other = other->next) {
    if (other != control && (other->flags & CF_FOCUSED)) {
      previous = other;
      other->custom(other, CA_UNFOCUS);
      break;
    }
  }
  control->custom(control, CA_FOCUS);
  return previous;
}

void CT_SetDisabled(Control* control, unsigned char disabled) {
  // Only the flag changes. Nothing is redrawn here.
  if (disabled)
    control->flags |= CF_DISABLED;
  else
    control->flags &= static_cast<unsigned char>(~CF_DISABLED);
}

void CT_SetCustom(Control* control, CT_CustomRoutine routine) {
  control->custom = routine;
  // The new routine gets CA_INIT at once.
  routine(control, CA_INIT);
}

void CT_CenterControl(Control* control, short left, short top, short right, short bottom,
                      unsigned char across, unsigned char down, short offsetX, short offsetY,
                      short width, short height) {
  if (across) {
    int available = right - left;
    int w = width ? width : control->x2 - control->x1;
    if (w > available) LB_Exit("CT_CenterControl: Control wider than window");
    // Only the span right - left counts, not left itself. With left 0, right 200, width 60 and
    // offset 10, x becomes 10 + 70 = 80.
    CT_MoveControl(control, static_cast<short>(offsetX + (available - w) / 2), control->y1);
  }
  if (down) {
    int available = bottom - top;
    int h = height ? height : control->y2 - control->y1;
    if (h > available) LB_Exit("CT_CenterControl: Control taller than window");
    CT_MoveControl(control, control->x1, static_cast<short>(offsetY + (available - h) / 2));
  }
}

void CT_MoveControl(Control* control, short x, short y) {
  // The size is kept and only the position changes.
  short width = static_cast<short>(control->x2 - control->x1);
  short height = static_cast<short>(control->y2 - control->y1);
  control->x1 = x;
  control->y1 = y;
  control->x2 = static_cast<short>(x + width);
  control->y2 = static_cast<short>(y + height);
}

unsigned char InvalidCustom(Control*, unsigned char) {
  LB_Exit("InvalidCustom: Invalid custom routine called");
}

void CT_Init() { CTL_InstallTouchMap(); }
void CT_Shutdown() { IN_SetScreenQueries(nullptr, nullptr); }
