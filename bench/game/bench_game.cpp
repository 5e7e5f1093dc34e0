// Speed of the engine's hot paths: judging typed answers, and choosing the
// questions of a whole large game.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "db/db.h"
#include "game/answer.h"
#include "game/records.h"
#include "game/score.h"
#include "game/select.h"
#include "lib/memory.h"
#include "lib/random.h"
#include "tests/game/game_fixture.h"

namespace {

void UseBundledElimination() {
  const char* data = std::getenv("BL_DATA");
  const std::string dir = data ? data : BL_SOURCE_DATA;
  ReadEliminationFile((dir + "/ADVELIM.TXT").c_str());
}

// Right answers with what players type for them, right and wrong.
const std::vector<std::pair<std::string, std::string>> Answers = {
    {"The Statue of Liberty", "statue of liberty"},
    {"George Washington", "washington"},
    {"Thomas Jefferson", "Tomas Jeferson"},
    {"One Hundred and Twenty-Five", "125"},
    {"Mississippi River", "the misisipi river"},
    {"The Great Wall of China", "great wall"},
    {"Leonardo da Vinci", "Leonardo Da Vinci"},
    {"Mount Kilimanjaro", "kilimanjaro"},
    {"1969", "nineteen sixty nine"},
    {"The Pacific Ocean", "pacific"},
    {"Albert Einstein", "einstien"},
    {"Saint Petersburg", "St. Petersburg"},
};

void BM_CompareAnswerText(benchmark::State& state) {
  UseBundledElimination();
  std::vector<QuestionRecord> records(Answers.size());
  for (std::size_t i = 0; i < Answers.size(); ++i) {
    records[i] = QuestionRecord{};
    records[i].text[8] = const_cast<char*>(Answers[i].first.c_str());
    records[i].answerCount = 1;
  }
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(CompareAnswerText(&records[i], Answers[i].second.c_str()));
    if (++i == records.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
  ClearElimination();
}
BENCHMARK(BM_CompareAnswerText);

// A whole 4-player game of 999 questions each on a 40,000-question database
// of 31 subjects: every turn drops empty subjects, selects and uses up the
// question, as the game loop and the scoring do.
void BM_SelectWholeGame(benchmark::State& state) {
  LB_SetHeapBudget(1L << 30);
  FakeDatabase db(std::vector<int>(31, 40000 / 31));
  GameOptions options = BuiltInOptions;
  options.randomize = static_cast<std::uint8_t>(state.range(0));
  const std::vector<std::vector<int>> choices = {
      {0, 1, 2, 3, 4, 5, 6, 7}, {4, 5, 6, 7, 8, 9}, {10, 11, 12, 0}, {20, 21, 22, 23, 24, 25, 26}};
  long selected = 0;
  for (auto _ : state) {
    state.PauseTiming();
    LB_SeedRandom(1);
    SetUpPlayers(4, choices, options);
    InitGame(4, 999);
    state.ResumeTiming();
    for (int q = 0; q < 999; ++q) {
      for (int p = 0; p < 4; ++p) {
        DropEmptySubjects(p);
        const int question = SelectQuestion(p);
        DropEmptySubjects(p);
        if (question < 0) continue;
        ScoreQuestion(&Players[p], &Players[p].options, question, true, false, false, 10, 0);
        ++selected;
      }
    }
    state.PauseTiming();
    FreeUsedMarkers();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(selected);
}
BENCHMARK(BM_SelectWholeGame)->Arg(1)->Arg(0)->ArgName("randomize")->Unit(benchmark::kMillisecond);

}  // namespace
