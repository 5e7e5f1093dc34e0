// The behaviour shared by most control kinds, and mouse tracking.
#include "gfx/draw.h"
#include "gfx/input.h"
#include "gfx/sound.h"
#include "lib/exit.h"
#include "ui/control.h"
#include "ui/status.h"
#include "ui/title.h"
#include "ui/window.h"

namespace {

// How long, in ticks, a key press keeps the pressed look before the control fires.
constexpr std::uint32_t kKeyPressTicks = 4;

// The pointer is in screen coordinates, and the control's rectangle is relative to the window
// area. The test is half-open on the right and bottom.
bool PointerIn(const Control* control) {
  short x = static_cast<short>(CT_PointerX - WN_Area.x1);
  short y = static_cast<short>(CT_PointerY - WN_Area.y1);
  return control->x1 <= x && x < control->x2 && control->y1 <= y && y < control->y2;
}

// Takes the focus from the first other focused control in the dialog chain, focuses this control,
// and shows it pressed. It waits until the deadline has passed, then fires. Each step is drawn
// through the control's own custom routine.
unsigned char KeyFire(Control* control) {
  for (Control* other = CT_DialogChain(); other; other = other->next) {
    if (other != control && (other->flags & CF_FOCUSED)) {
      other->custom(other, CA_UNFOCUS);
      break;
    }
  }
  control->custom(control, CA_FOCUS);
  std::uint32_t deadline = SD_TickCount + kKeyPressTicks;
  control->custom(control, CA_PRESS);
  DR_UpdateScreen();
  // Hold the pressed look for a moment so the user sees what the key did.
  // Polling with an empty mask keeps input flowing into the queue meanwhile.
  while (SD_TickCount <= deadline) {
    IN_WakeBy(deadline + 1);
    IN_GetEvent(0);
  }
  control->custom(control, CA_FIRE);
  DR_UpdateScreen();
  return 0;
}

}  // namespace

// The default action handler. Preparing clears CF_SOLE. A key test matches the title's hot key, or
// Space when the control is focused. Actions that change the look call back through
// control->custom, so each kind's own drawing runs. Drawing and unknown actions exit.
unsigned char CT_StandardCustom(Control* control, unsigned char action) {
  switch (action) {
    case CA_INIT:
    case CA_FREE:
    case CA_IDLE:
      return 0;
    case CA_PREPARE:
      control->flags &= static_cast<unsigned char>(~CF_SOLE);
      return 0;
    case CA_STATUS:
      MN_SetStatus(control->title ? control->title->message : nullptr);
      return 0;
    case CA_KEYTEST:
      if (LB_MatchHotkey(control->title, CT_KeyEvent())) return 1;
      return (control->flags & CF_FOCUSED) && CT_KeyEvent()->scan == SC_SPACE ? 1 : 0;
    case CA_HITTEST:
    case CA_STILLIN:
      return PointerIn(control) ? 1 : 0;
    case CA_TRACK:
      CTL_TrackMouse(control);
      return 0;
    case CA_PRESS:
      control->flags |= CF_PRESSED;
      control->custom(control, CA_DRAW);
      return 0;
    case CA_RELEASE:
    case CA_FIRE:
      control->flags &= static_cast<unsigned char>(~CF_PRESSED);
      control->custom(control, CA_DRAW);
      return 0;
    case CA_FOCUS:
      control->flags |= CF_FOCUSED;
      control->custom(control, CA_DRAW);
      return 0;
    case CA_UNFOCUS:
      control->flags &= static_cast<unsigned char>(~CF_FOCUSED);
      control->custom(control, CA_DRAW);
      return 0;
    case CA_KEYFIRE:
      return KeyFire(control);
    default:  // CA_DRAW: every kind draws itself
      LB_Exit("CT_StandardCustom: Unknown action requested");
  }
}

// Each pass asks whether the pointer is still in the control. On a change it presses or releases
// (unless disabled) and updates the status line. The control fires only if the pointer was in at
// release, and CT_FiredId is set before CA_FIRE.
void CTL_TrackMouse(Control* control) {
  const bool disabled = (control->flags & CF_DISABLED) != 0;
  IN_UpdateMouse();
  MN_PushStatusText(nullptr);
  bool previous = false;
  bool released = false;
  while (true) {
    bool on = control->custom(control, CA_STILLIN) != 0;
    if (on != previous) {
      if (!disabled) control->custom(control, on ? CA_PRESS : CA_RELEASE);
      if (!on)
        MN_SetStatus(nullptr);
      else if (disabled)
        MN_SetStatus("This item is disabled");
      else
        control->custom(control, CA_STATUS);
      previous = on;
    }
    DR_UpdateScreen();
    // The loop ends one pass after the release, so the final in-or-out test uses the release's own
    // position.
    if (released) break;
    const IN_Event* event = IN_GetEvent(EV_MOUSEUP);
    if (event->type == EV_MOUSEUP) {
      // The release's own position decides, so a quick release elsewhere
      // never fires on a stale pointer position.
      CT_PointerX = event->x;
      CT_PointerY = event->y;
      released = true;
    } else {
      CT_PointerX = IN_MouseX;
      CT_PointerY = IN_MouseY;
    }
  }
  MN_PopStatus();
  if (!disabled) {
    if (previous) {
      CT_FiredId = control->id;
      control->custom(control, CA_FIRE);
    } else {
      control->custom(control, CA_RELEASE);
    }
  }
  DR_UpdateScreen();
}
