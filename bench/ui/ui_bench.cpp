// Recomposing the whole screen (background, menu bar, status line and every
// window with its controls) while three dialogs are open.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "gfx/input.h"
#include "gfx/sound.h"
#include "gfx/video.h"
#include "platform/headless/headless.h"
#include "tests/support/headless_toolkit.h"
#include "tests/ui/demo_dialog.h"
#include "ui/control.h"
#include "ui/menu.h"
#include "ui/status.h"
#include "ui/window.h"

namespace {

// Runs once per process, since the static flag lets later benchmarks reuse the toolkit and menu
// bar; BL_DATA is set only when the environment does not already name a data directory.
void StartToolkit() {
  static bool started = false;
  if (started) return;
  started = true;
  setenv("BL_PLATFORM", "headless", 1);
  if (!std::getenv("BL_DATA")) setenv("BL_DATA", BL_DATA_DIR, 1);
  bl_test::StartHeadlessToolkit();
  // All four menus are added before MN_LayoutMenus, so the menu bar drawn by every redraw below
  // holds them all.
  MN_AddMenu(0, MN_NewMenu("&Info", "About", 0, 10, 0));
  MN_AddMenu(0, MN_NewMenu("&Browse", "Browse", 0, 11, 0));
  MN_AddMenu(0, MN_NewMenu("Set&up", "Options", 0, 12, 0));
  MN_AddMenu(0, MN_NewMenu("&Quit", "Leave", SC_ESC, 13, 0));
  MN_LayoutMenus();
}

void BM_RedrawAllThreeDialogs(benchmark::State& state) {
  StartToolkit();
  DemoRecords records;
  Window* demo = DemoDialogBuild(records);
  WN_OpenDialog(demo, "Demonstration");
  Window* middle = WN_NewDialog(WF_TITLE, 40, 6, 1);
  middle->title = "Second";
  CT_AddControl(&middle->controls,
                CT_NewControl(CT_DEFAULT, 1, 20, 20, 0, 0, "OK", nullptr, SC_ENTER));
  CT_AddControl(&middle->controls, CT_NewControl(CT_CHECK, 4, 100, 20, 0, 0, "&Sound", nullptr, 0));
  WN_OpenDialog(middle, "Second dialog");
  Window* message = WN_NewMessage("The third window is a message", 0, 0);
  WN_OpenDialog(message, "Third");

  // Each iteration recomposes the whole screen with the three dialogs stacked, the message on top.
  for (auto _ : state) WN_RedrawAll();
  state.SetItemsProcessed(state.iterations());

  // Closed topmost first, the reverse of opening, so the next benchmark starts with no dialog
  // open.
  WN_CloseDialog(message);
  WN_CloseDialog(middle);
  WN_CloseDialog(demo);
}
BENCHMARK(BM_RedrawAllThreeDialogs)->Unit(benchmark::kMicrosecond);

// Redrawing only the top window, as a dialog does after its controls change.
void BM_RedrawTopWindow(benchmark::State& state) {
  StartToolkit();
  DemoRecords records;
  Window* demo = DemoDialogBuild(records);
  WN_OpenDialog(demo, "Demonstration");
  // Only the demo dialog is redrawn, with no other dialog above or below it, for comparison with
  // the whole-screen figure.
  for (auto _ : state) WN_RedrawWindow(demo);
  state.SetItemsProcessed(state.iterations());
  WN_CloseDialog(demo);
}
BENCHMARK(BM_RedrawTopWindow)->Unit(benchmark::kMicrosecond);

}  // namespace
