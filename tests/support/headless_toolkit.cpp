#include "tests/support/headless_toolkit.h"

#include "gfx/input.h"
#include "gfx/sound.h"
#include "gfx/video.h"
#include "platform/headless/headless.h"
#include "ui/control.h"
#include "ui/menu.h"
#include "ui/window.h"

namespace bl_test {

void StartHeadlessToolkit() {
  HL_Reset();
  DR_Startup();
  IN_Startup();
  SD_Startup();
  MN_Init();
  CT_Init();
  WN_Init();
}

}  // namespace bl_test
