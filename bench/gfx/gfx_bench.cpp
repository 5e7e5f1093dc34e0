// Drawing speed on the headless platform: whole-screen recompose and
// present, string drawing, rectangles.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "gfx/draw.h"
#include "gfx/input.h"
#include "gfx/sound.h"
#include "gfx/video.h"
#include "platform/headless/headless.h"

namespace {

// The static flag makes startup happen once across all the benchmarks. BL_PLATFORM is always
// overwritten, while BL_DATA is set only when it is absent.
void StartHeadless() {
  static bool started = false;
  if (started) return;
  setenv("BL_PLATFORM", "headless", 1);
  setenv("BL_DATA", BL_SOURCE_DATA, 0);  // the font, unless BL_DATA names another
  HL_Reset();
  DR_Startup();
  IN_Startup();
  SD_Startup();
  started = true;
}

// The rectangle is drawn once before the loop, so each iteration times only the whole-screen
// update and present.
void BM_WholeScreenUpdateAndPresent(benchmark::State& state) {
  StartHeadless();
  DR_Rect(1, 0, 0, 640, 350);
  for (auto _ : state) {
    DR_UpdateWholeScreen();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WholeScreenUpdateAndPresent);

void BM_DrawString(benchmark::State& state) {
  StartHeadless();
  DR_SetTextColor(15);
  const std::string text = "What is the capital city of Australia?";
  // The pen is reset every iteration so that each draw starts at the same place. Items are counted
  // per character.
  for (auto _ : state) {
    DR_PenX = 17;
    DR_PenY = 100;
    DR_DrawString(text.c_str());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(text.size()));
}
BENCHMARK(BM_DrawString);

// Each iteration draws a filled rectangle and a frame around it, then updates the screen.
void BM_DialogRectangles(benchmark::State& state) {
  StartHeadless();
  for (auto _ : state) {
    DR_Rect(7, 101, 53, 539, 297);
    DR_Frame(0, 2, 99, 51, 541, 299);
    DR_UpdateScreen();
  }
}
BENCHMARK(BM_DialogRectangles);

}  // namespace
