// Starts the drawing, input and sound modules on the headless platform with
// a fresh virtual clock, and turns fatal exits into exceptions.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "gfx/draw.h"
#include "gfx/input.h"
#include "gfx/sound.h"
#include "gfx/video.h"
#include "lib/exit.h"
#include "lib/library.h"
#include "platform/headless/headless.h"

class GfxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LB_SetExitHandler(LB_ThrowOnExit);
    setenv("BL_PLATFORM", "headless", 1);
    for (auto& flag : SwitchFlags) flag = 0;
    HL_Reset();
    DR_Startup();
    IN_Startup();
    SD_Startup();
  }
  void TearDown() override {
    SD_Shutdown();
    IN_Shutdown();
    DR_Shutdown();
    IN_SetEventHook(nullptr);
    IN_SetIdleRoutine(nullptr);
    IN_SetQuitRoutine(nullptr);
  }

  static std::uint8_t Drawn(int x, int y) { return DR_DrawingPage()[y * DR_ScreenWidth + x]; }
  static std::uint8_t Shown(int x, int y) { return DR_VisiblePage()[y * DR_ScreenWidth + x]; }
};

// Runs the statement and returns the fatal message it ended with ("" if none).
template <typename F>
std::string FatalMessageOf(F&& f) {
  try {
    f();
  } catch (const LB_FatalError& e) {
    return e.message;
  }
  return "";
}
