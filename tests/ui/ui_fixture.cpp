/*
 * Sets up a toolkit on the headless backend for each test and takes it down again. SetUpTestSuite
 * points data at the test directory, makes fatal exits throw LB_FatalError and starts the devices
 * once. SetUp and TearDown reset per-test state: kept controls and menus, open windows,
 * subsystems, mouse and script. Script loads headless input, and Drive or DispatchQueued pump
 * WN_DialogEvent to collect the ids that fire. The free functions build, open and locate small
 * dialogs.
 */
#include "tests/ui/ui_fixture.h"

#include <cstdlib>
#include <vector>

#include "gfx/draw.h"
#include "gfx/sound.h"
#include "gfx/video.h"
#include "lib/exit.h"
#include "platform/headless/headless.h"
#include "tests/support/headless_toolkit.h"
#include "ui/control.h"
#include "ui/menu.h"
#include "ui/status.h"
#include "ui/window.h"

void UiTest::SetUpTestSuite() {
  // An existing BL_DATA is kept; only when it is unset does the build's data directory take its
  // place.
  if (!std::getenv("BL_DATA")) setenv("BL_DATA", BL_UI_DATA_DIR, 1);
  LB_SetExitHandler(LB_ThrowOnExit);
  bl_test::StartHeadlessDevices();
}

void UiTest::SetUp() {
  IN_SetEventHook(nullptr);
  bl_test::ResetHeadlessToolkit();
}

namespace {
std::vector<Control*> KeptControls;
std::vector<Menu*> KeptMenus;
}  // namespace

// Returns "" when the action finishes normally; exceptions of other types pass through.
std::string FatalOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const LB_FatalError& e) {
    return e.message;
  }
  return "";
}

Control* Kept(Control* control) {
  KeptControls.push_back(control);
  return control;
}

Menu* KeptMenu(Menu* menu) {
  KeptMenus.push_back(menu);
  return menu;
}

void UiTest::TearDown() {
  // Kept controls and menus are freed before windows close and the subsystems shut down.
  for (Control* control : KeptControls) CT_FreeControls(&control);
  KeptControls.clear();
  for (Menu* menu : KeptMenus) MN_FreeMenu(menu);
  KeptMenus.clear();
  while (Window* top = WN_TopWindow()) WN_CloseWindow(top);
  WN_Shutdown();
  CT_Shutdown();
  MN_Shutdown();
  INL_MouseState(0, 0, 0);
  IN_SetEventHook(nullptr);
  HL_Reset();
}

void UiTest::Script(const std::string& text) {
  std::string error;
  // A failed load aborts only this helper, not the calling test, so the error text is attached to
  // the failure.
  ASSERT_TRUE(HL_LoadScriptText(text, "test", &error)) << error;
}

// Stops once the script has played out and the queue is empty. After 100000 turns it reports a
// failure rather than hanging; ids of 0 are not recorded.
std::vector<int> UiTest::Drive(Window* window) {
  std::vector<int> fired;
  for (int turn = 0; turn < 100000; ++turn) {
    if (HL_ScriptFinished() && IN_QueuedCount() == 0) return fired;
    int id = WN_DialogEvent(window, nullptr);
    if (id) fired.push_back(id);
  }
  ADD_FAILURE() << "script never finished";
  return fired;
}

void UiTest::Key(std::uint8_t scan, std::uint8_t ascii, std::uint8_t shift) {
  IN_Event event{};
  event.type = EV_KEY;
  event.scan = scan;
  event.ascii = ascii;
  event.shift = shift;
  INL_PostEvent(event);
}

std::vector<int> UiTest::DispatchQueued() {
  std::vector<int> fired;
  while (IN_QueuedCount() > 0) {
    // The top window is looked up again on each turn, so an event that opens or closes a window
    // moves the later events to the new top.
    int id = WN_DialogEvent(WN_TopWindow(), nullptr);
    if (id) fired.push_back(id);
  }
  return fired;
}

// The drawing page is row-major: pixel (x, y) sits at y * DR_ScreenWidth + x.
int UiTest::Pixel(int x, int y) { return DR_DrawingPage()[y * DR_ScreenWidth + x]; }

Window* TestDialog(short columns, short rows) {
  Window* window = WN_NewDialog(WF_TITLE, columns, rows, 0);
  window->title = "Test";
  return window;
}

Control* AddTo(Window* window, Control* control) {
  CT_AddControl(&window->controls, control);
  return control;
}

void OpenTestDialog(Window* window) { WN_OpenDialog(window, "Testing"); }

// Control coordinates are relative to WN_Area, so the centre is offset by the area's corner.
int CenterX(const Control* control) { return WN_Area.x1 + (control->x1 + control->x2) / 2; }
int CenterY(const Control* control) { return WN_Area.y1 + (control->y1 + control->y2) / 2; }
std::string At(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }
