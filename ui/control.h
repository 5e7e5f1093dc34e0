// Controls: the active parts of a window. Each control carries a custom
// routine that receives action codes; everything from drawing to freeing is
// done by sending it one. CT_DispatchEvent hands one input event to a chain
// and returns the id of the control that fired.
#pragma once

#include <cstdint>

struct IN_Event;
struct Title;
struct Control;

// Control types.
enum : unsigned char {
  CT_BOX = 0,      // boxed label
  CT_LABEL = 1,    // label
  CT_PARA = 2,     // word-wrapped paragraph
  CT_BUTTON = 3,   // push button
  CT_DEFAULT = 4,  // push button that starts with the focus
  CT_CHECK = 5,    // check box
  CT_GROUP = 6,    // radio group
  CT_LIST = 7,     // list with scroll bar
  CT_EDIT = 8,     // one-line edit field
  CT_CUSTOM = 9,   // creator installs its own routine with CT_SetCustom
};

// Action codes sent to custom routines; each returns 0 unless said.
// CT_StandardCustom answers every code but CA_DRAW for the plain kinds.
enum : unsigned char {
  CA_INIT = 0,      // just created: set up the control's own state
  CA_FREE = 1,      // about to be freed: release the control's own state
  CA_PREPARE = 2,   // the chain is complete (CT_PrepareControls): final layout, CF_SOLE
  CA_IDLE = 3,      // every dispatch: blink, animate; 1 when it drew something
  CA_DRAW = 4,      // draw in the current state
  CA_STATUS = 5,    // put the control's message on the status line
  CA_KEYTEST = 6,   // 1 when the key being dispatched (CT_KeyEvent) is for this control
  CA_HITTEST = 7,   // 1 when a mouse press at (CT_PointerX, CT_PointerY) is on it
  CA_STILLIN = 8,   // while tracking: 1 while the pointer is still on the pressed part
  CA_TRACK = 9,     // follow the mouse until release (CTL_TrackMouse); sets CT_FiredId
  CA_PRESS = 10,    // show pressed
  CA_RELEASE = 11,  // show released without acting (pointer left, or let go outside)
  CA_FIRE = 12,     // released on the control: show released and act
  CA_KEYFIRE = 13,  // act on the key that CA_KEYTEST took (focus, brief press, CA_FIRE)
  CA_FOCUS = 14,    // take the keyboard focus (CF_FOCUSED) and redraw
  CA_UNFOCUS = 15,  // lose it and redraw
};

// Control flags.
enum : unsigned char {
  CF_DISABLED = 0x01,  // never takes keys or focus; presses show "This item is disabled"
  CF_TICKED = 0x02,    // check box ticked (radio items: selected)
  CF_PRESSED = 0x04,   // drawn pressed in
  CF_FOCUSED = 0x08,   // keyboard focus: white text, Space activates
  CF_SOLE = 0x10,      // only control of its type in the chain (lists, edit fields)
};

using CT_CustomRoutine = unsigned char (*)(Control* control, unsigned char action);

struct Control {
  unsigned char type;
  unsigned char flags;
  unsigned char id;  // returned by CT_DispatchEvent when it fires
  Control* next;
  Title* title;             // owned
  unsigned char textColor;  // label and paragraph text; 0 unless set
  short x1, y1, x2, y2;     // relative to the window interior's top-left corner
  CT_CustomRoutine custom;
  // Kind state of lists (scroll bar left, thumb top, thumb bottom, time of the
  // last click's release) and edit fields (blink time, cursor shown, cursor
  // position).
  short state[4];
  std::uint32_t stateTicks;
  void* data;  // ControlGroup / ControlList / ControlEdit / paragraph lines
  // A label or paragraph that stands for this control on a touch screen: a
  // finger on it lands on the partner (an answer's text, its letter button).
  Control* touchPartner;
};

// Set when the user moves the focus with Tab; cleared by CT_PrepareControls.
extern unsigned char CT_FocusMoved;
// Ticks elapsed between the two last dispatches (edit fields blink by it).
extern std::uint32_t CT_ElapsedTicks;
// The top window's chain during the current dispatch.
Control* CT_DialogChain();
// The pointer position the hit tests use, in screen pixels.
extern short CT_PointerX;
extern short CT_PointerY;
// The key event being dispatched.
const IN_Event* CT_KeyEvent();
// Set by tracking when a control fires.
extern unsigned char CT_FiredId;

// A width or height of 0 fits the control to its text.
Control* CT_NewControl(unsigned char type, unsigned char id, short x, short y, short width,
                       short height, const char* text, const char* message, unsigned char shortcut);
void CT_AddControl(Control** chain, Control* control);
void CTL_DetachControl(Control** chain, Control* control);
// Sends each control CA_FREE, frees its title and the record; empties the chain.
void CT_FreeControls(Control** chain);
Control* CT_FindControl(Control* chain, unsigned char id);
// Readies a newly built chain; once, before its window is first shown. It
// also settles the chain's hot keys (CT_SettleHotkeys).
void CT_PrepareControls(Control* chain);
// No Alt key reaches two things at once: where a control's hot key is also
// another control's in the chain, or one the menu bar answers, a control
// that its key alone reaches as well (an answer letter, whose shortcut is
// that same key) gives up the Alt key and its underline.
void CT_SettleHotkeys(Control* chain);
unsigned char CT_DispatchEvent(Control* chain, const IN_Event* event);
// Moves the focus; returns the previously focused control or null.
Control* CT_SetFocus(Control* chain, Control* control);
void CT_SetDisabled(Control* control, unsigned char disabled);
void CT_SetCustom(Control* control, CT_CustomRoutine routine);
// Centres CONTROL across (ACROSS) and/or down (DOWN) the rectangle, at OFFSETX / OFFSETY
// plus half the room left; WIDTH or HEIGHT 0 takes the control's own.
void CT_CenterControl(Control* control, short left, short top, short right, short bottom,
                      unsigned char across, unsigned char down, short offsetX, short offsetY,
                      short width, short height);
// Moves CONTROL's top-left corner to (X, Y), keeping its size.
void CT_MoveControl(Control* control, short x, short y);
unsigned char CT_StandardCustom(Control* control, unsigned char action);
unsigned char InvalidCustom(Control* control, unsigned char action);
// The standard mouse tracking (CA_TRACK).
void CTL_TrackMouse(Control* control);
// Screen rectangle of a control: its rectangle plus WN_Area's top-left corner.
struct CT_ScreenRect {
  short left, top, right, bottom;
};
CT_ScreenRect CTL_ScreenRect(const Control* control);

// Tells the platform what a finger may mean on the screen and which edit
// field takes typing (ui/touch_map.cpp); CT_Init installs it.
void CTL_InstallTouchMap();

void CT_Init();
void CT_Shutdown();
