/*
 * Brings up the headless devices, then resets the toolkit modules on them; the reset expects the
 * devices already started.
 */
#include "tests/support/headless_toolkit.h"

#include <cstdlib>

#include "gfx/input.h"
#include "gfx/sound.h"
#include "gfx/video.h"
#include "platform/headless/headless.h"
#include "ui/control.h"
#include "ui/menu.h"
#include "ui/window.h"

namespace bl_test {

void StartHeadlessDevices() {
  setenv("BL_PLATFORM", "headless", 1);
  setenv("BL_TIME", "2026-03-14 09:05:00", 1);
  HL_Reset();
  DR_Startup();
  IN_Startup();
  SD_Startup();
}

void ResetHeadlessToolkit() {
  HL_Reset();
  // The button is released at (0, 0) before the flush, so any event this queues is flushed too.
  INL_MouseState(0, 0, 0);
  IN_FlushEvents(EV_ALL);
  MN_Init();
  CT_Init();
  WN_Init();
  DR_SetPalette(DR_DefaultPalette);
}

void StartHeadlessToolkit() {
  StartHeadlessDevices();
  ResetHeadlessToolkit();
}

}  // namespace bl_test
