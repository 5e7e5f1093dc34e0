// Windows: a fixed table of ten in stacking order, the one window style, the
// ready-made dialog and message windows, and the modal dialog loop.
#pragma once

struct Control;
struct DR_Image;
struct IN_Event;
struct Window;

using WN_ContentsRoutine = void (*)(Window* window);
using WN_TitleRoutine = void (*)(Window* window, short left, short top, short right, short bottom);
using WN_BackgroundRoutine = void (*)();
using WN_IdleRoutine = void (*)();

inline constexpr int WN_MaxWindows = 10;

// Window flags.
enum : unsigned char {
  WF_TITLE = 1,   // a title strip above the interior
  WF_DIALOG = 2,  // made by WN_NewDialog: its rows of buttons stand centred
};

struct Window {
  unsigned char shown;           // only shown windows are drawn; new ones are hidden
  unsigned char flags;           // WF_TITLE
  const char* title;             // not owned; set by the caller after creation
  short x1, y1, x2, y2;          // interior, screen pixels, half-open
  unsigned char interiorColor;   // default 7
  unsigned char bevelColor;      // default 8: top and left edge of the inner well
  WN_ContentsRoutine contents;   // drawn after the frame, before the controls
  WN_TitleRoutine titleRoutine;  // default WNL_DrawTitle
  // Free for the contents routine's own use (the message window keeps its
  // font, colour and text here). Wide enough for two pointers.
  alignas(void*) unsigned char contentsData[16];
  Control* controls;  // the window's control chain, owned
};

// The interior of one window: set by WN_NewWindow, by window drawing and by
// WN_TopWindow. Controls are placed relative to its top-left corner.
struct WN_AreaRecord {
  short x1, y1, x2, y2;
  short width, height;
};
extern WN_AreaRecord WN_Area;
// Makes the window's interior the current area (WN_Area).
void WN_SetArea(const Window* window);

Window* WN_NewWindow(WN_ContentsRoutine contents, short x1, short y1, short x2, short y2,
                     unsigned char flags);
void WN_ShowWindow(Window* window, unsigned char shown);
void WN_CloseWindow(Window* window);
void WN_RedrawAll();
void WN_RedrawWindow(Window* window);
Window* WN_TopWindow();
Window* WN_EventWindow(const IN_Event* event);
int WNL_FindWindowIndex(const Window* window);
void WN_SetTitleRoutine(Window* window, WN_TitleRoutine routine);
void WN_MoveWindow(Window* window, short x, short y);
// Number of windows open, and the window in a slot (0 = bottom), or null.
int WN_WindowCount();
Window* WN_WindowAt(int slot);

// A dialog sized in character cells of font 0, centred; upper places it in
// the upper third. Every dialog passes WF_TITLE and then sets the title. A
// dialog whose frame would reach the menu bar or the status line stands
// centred in the space between them instead. Whenever it is shown or
// redrawn, each row of push buttons that has nothing else beside it moves
// as one to equal margins in the interior, so that the row stands centred
// whatever widths the font gives the buttons' titles.
Window* WN_NewDialog(unsigned char flags, short columns, short rows, unsigned char upper);
void WNL_CenterButtonRows(Window* window);
// A hidden one-line message window; the text must outlive the window.
Window* WN_NewMessage(const char* text, short font, short colour);
// Shows the window, waits for a key or a click, closes it.
void WN_Acknowledge(Window* window, WN_IdleRoutine idle);
void WN_Message(const char* text, short font, short colour);
void WN_Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The background image is owned by this module once set. It must have been
// allocated with LB_Alloc, either as one block (the record followed by its
// planes) or as a record and a separate plane block; both are released.
void WN_SetBackgroundPicture(DR_Image* image);
DR_Image* WN_BackgroundPicture();
void WN_FreeBackground();
// Null restores the default (the picture, or plain blue).
void WN_SetBackgroundRoutine(WN_BackgroundRoutine routine);

// The default drawing routines.
void WNL_DrawTitle(Window* window, short left, short top, short right, short bottom);
void WNL_DrawBackground();
void WNL_DrawWindow(Window* window);
void WNL_DrawMessage(Window* window);

void WN_Init();
void WN_Shutdown();

// --- The modal dialog loop -------------------------------------------------
// The usual shape of a screen:
//   Window* w = WN_NewDialog(WF_TITLE, 40, 10, 0); w->title = "...";
//   ... CT_NewControl / CT_AddControl(&w->controls, c) ...
//   WN_OpenDialog(w, "Click on the OK button or press Enter to go on");
//   unsigned char id = WN_RunDialog(w);      // or a loop of WN_DialogEvent
//   ... read results from the controls and records ...
//   WN_CloseDialog(w);

// Pushes the status text, disables the menu bar, prepares the control chain
// and shows the window.
void WN_OpenDialog(Window* window, const char* status);
// One turn of the loop: takes the next event (any type; the no-event record
// when the queue is empty) and hands it to the top window's controls when it
// belongs to it. Returns the fired control's id, or 0. When event is not
// null, the event is copied there so the caller can act on unclaimed keys.
unsigned char WN_DialogEvent(Window* window, IN_Event* event);
// Runs WN_DialogEvent until a control with id 1 (accept) or 2 (cancel)
// fires and returns that id.
unsigned char WN_RunDialog(Window* window);
// Enables the menu bar again, pops the status text and closes the window.
void WN_CloseDialog(Window* window);
