// A whole scripted game, headless and in-process: 4 players, 50 questions
// each (and their score bonuses), every question answered and every result
// acknowledged, from InitGame to the high-score table.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "db/db.h"
#include "game/records.h"
#include "gfx/input.h"
#include "gfx/sound.h"
#include "gfx/video.h"
#include "lib/exit.h"
#include "lib/random.h"
#include "platform/headless/headless.h"
#include "screens/game/run_game.h"
#include "screens/main_loop.h"
#include "screens/menus/menus.h"
#include "tests/support/bld_fixture.h"
#include "tests/support/headless_toolkit.h"
#include "ui/control.h"
#include "ui/menu.h"
#include "ui/window.h"

namespace {

constexpr int PlayerCount = 4;
constexpr int QuestionsPerPlayer = 50;

constexpr const char* Answer = "key T\nwait 25\nkey Space\nwait 2\n";
constexpr const char* Acknowledge = "wait 2\nkey Space\nwait 2\n";

// Every answer is right (one-answer questions at Beginner level), so the
// script knows when the score bonus comes: after every fifth right answer
// in a row, bonus questions included.
std::string GameScript() {
  std::string script;
  int run[PlayerCount] = {};
  for (int q = 0; q < QuestionsPerPlayer; ++q)
    for (int p = 0; p < PlayerCount; ++p) {
      script += Answer;
      if (++run[p] % 5 == 0) {
        script += Acknowledge;
        script += Answer;
        ++run[p];
      }
    }
  return script + Acknowledge + "wait 2\nkey Enter\nwait 8\n";
}

struct Setup {
  bl_test::TempDir dir;
  Setup() {
    setenv("BL_PLATFORM", "headless", 1);
    // The font comes from the source tree unless BL_DATA names another.
    setenv("BL_DATA", BL_SOURCE_DATA, 0);
    LB_SetExitHandler(LB_ThrowOnExit);
    bl_test::StartHeadlessToolkit();
    bl_test::BldFixture db;
    for (int i = 0; i < 300; ++i)
      db.AddQuestion("What is question number " + std::to_string(i) + " of this benchmark?",
                     {"It is number " + std::to_string(i)});
    const std::string name = dir.Write("BENCH", db.Build().bytes);
    DB_OpenDatabase(name.c_str());
    CreateMenus();
    ShowMainMenus();
    InstallScreenHooks();
  }
};

void PreparePlayers() {
  for (int p = 0; p < MaxPlayers; ++p) {
    Player& player = Players[p];
    std::memset(&player, 0, sizeof player);
    std::snprintf(player.name, sizeof player.name, "Player %d", p + 1);
    player.options = BuiltInOptions;
    player.options.level = LEVEL_BEGINNER;
    std::memset(player.subjectChosen, 1, sizeof player.subjectChosen);
    for (auto& icon : player.iconQuestion) icon = NoQuestion;
  }
}

void BM_WholeGame(benchmark::State& state) {
  static Setup setup;
  const std::string script = GameScript();
  for (auto _ : state) {
    state.PauseTiming();
    HL_Reset();
    HL_LoadScriptText(script, "bench");
    PreparePlayers();
    ResetHighScores();
    LB_SeedRandom(1);
    state.ResumeTiming();
    RunGame(PlayerCount, QuestionsPerPlayer, false);
  }
  state.counters["questions"] = PlayerCount * QuestionsPerPlayer;
}
BENCHMARK(BM_WholeGame)->Unit(benchmark::kMillisecond);

}  // namespace
