// The SDL backend on a real (or virtual, Xvfb) display: recompose and present
// speed, and the CPU an idle program uses while it waits for input. Run it
// under a display, e.g. xvfb-run -a bench/gfx/gfx_sdl_bench.
#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <cstdlib>

#include "gfx/draw.h"
#include "gfx/input.h"
#include "gfx/sound.h"
#include "gfx/video.h"
#include "platform/platform.h"

namespace {

bool StartSdl(benchmark::State& state) {
  static bool started = false;
  if (started) return true;
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    state.SkipWithError("no display: run under xvfb-run");
    return false;
  }
  setenv("BL_PLATFORM", "sdl", 1);
  setenv("BL_DATA", BL_SOURCE_DATA, 0);  // the font, unless BL_DATA names another
  if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
  DR_Startup();
  IN_Startup();
  SD_Startup();
  started = true;
  return true;
}

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

void BM_SdlWholeScreenUpdateAndPresent(benchmark::State& state) {
  if (!StartSdl(state)) return;
  int i = 0;
  for (auto _ : state) {
    DR_Rect(static_cast<std::uint8_t>(i++ & 15), 0, 0, 640, 350);
    DR_UpdateWholeScreen();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SdlWholeScreenUpdateAndPresent);

// A modal loop with nothing to do, as a dialog waiting for the user.
void BM_SdlIdleCpu(benchmark::State& state) {
  if (!StartSdl(state)) return;
  for (auto _ : state) {
    const double cpuStart = CpuSeconds();
    const auto wallStart = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - wallStart < std::chrono::seconds(3)) {
      IN_GetEvent(EV_ALL);
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    state.counters["idle_cpu_percent"] = 100.0 * (CpuSeconds() - cpuStart) / wall;
  }
}
BENCHMARK(BM_SdlIdleCpu)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
