// Opening, caching and reading a 40,000-question database written by the
// test fixture writer with question-like texts.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "db/internal.h"
#include "lib/memory.h"
#include "tests/support/bld_fixture.h"

namespace {

// Question indexes are stored as std::uint16_t below, which works because 40,000 is under 65,536.
constexpr int Questions = 40000;

// Glues one to three syllables picked from the sixteen. For example, random() % 3 == 2 gives three
// syllables. Two words can come out the same.
std::string MadeUpWord(std::mt19937& random) {
  static const char* const syllables[] = {"ka", "lo",  "mi", "ren", "sta", "vo",  "tur", "el",
                                          "an", "dor", "pi", "que", "ber", "sul", "om",  "gra"};
  std::string word;
  const int count = 1 + static_cast<int>(random() % 3);
  for (int i = 0; i < count; ++i) word += syllables[random() % 16];
  return word;
}

// The database, written once for the whole run.
struct BigDatabase {
  bl_test::TempDir dir;
  std::string name;

  // The fixed seed 1234 makes the same database, byte for byte, on every run, so timings stay
  // comparable.
  BigDatabase() {
    std::mt19937 random(1234);
    std::vector<std::string> vocabulary;
    for (int i = 0; i < 3000; ++i) vocabulary.push_back(MadeUpWord(random));
    // Picks a word count in [low, high], joins that many random vocabulary words with single
    // spaces, then appends END. For example, (6, 16) gives 6 + random() % 11, which is 6 to 16
    // words.
    auto sentence = [&](int low, int high, const char* end) {
      const int count = low + static_cast<int>(random() % (high - low + 1));
      std::string text;
      for (int i = 0; i < count; ++i)
        text += (i ? " " : "") + vocabulary[random() % vocabulary.size()];
      return text + end;
    };

    bl_test::BldFixture db;
    std::vector<std::vector<std::uint16_t>> subjects(25);
    for (int q = 0; q < Questions; ++q) {
      std::vector<std::string> answers;
      // Each question gets two to five answers of one to three words each. About half get a hint
      // and about a third get a reference.
      const int answerCount = 2 + static_cast<int>(random() % 4);
      for (int a = 0; a < answerCount; ++a) answers.push_back(sentence(1, 3, ""));
      const std::string hint = random() % 2 ? sentence(3, 8, ".") : "";
      const std::string reference = random() % 3 == 0 ? sentence(2, 5, "") : "";
      db.AddQuestion(sentence(6, 16, "?"), answers, hint, reference);
      // Each question goes into exactly one of the 25 subjects, chosen at random.
      subjects[random() % subjects.size()].push_back(static_cast<std::uint16_t>(q));
    }
    for (std::size_t s = 0; s < subjects.size(); ++s)
      db.AddSubject("Subject " + std::to_string(s), subjects[s]);
    // The first 2,000 vocabulary words become browse words. Each lists 20 random question indexes,
    // which can repeat.
    for (int w = 0; w < 2000; ++w) {
      std::vector<std::uint16_t> listed;
      for (int k = 0; k < 20; ++k)
        listed.push_back(static_cast<std::uint16_t>(random() % Questions));
      db.AddBrowseWord(vocabulary[w], listed);
    }
    db.AddResource("DBNM", "Benchmark quiz");
    name = dir.Write("BIG", db.Build().bytes);
  }
};

// Builds the database on the first call only. The 1 GiB heap budget is set before building, and
// the object is kept for the rest of the run.
const BigDatabase& Big() {
  static const auto* big = [] {
    LB_SetHeapBudget(1L << 30);
    return new BigDatabase;
  }();
  return *big;
}

void BM_OpenDatabase(benchmark::State& state) {
  const std::string& name = Big().name;
  for (auto _ : state) {
    DB_OpenDatabase(name.c_str());
    DB_CloseDatabase();
  }
}
BENCHMARK(BM_OpenDatabase)->Unit(benchmark::kMillisecond);

// Opening, the cached check, the counter and closing all run with timing paused, so only
// DB_CacheDatabase is measured.
void BM_CacheDatabase(benchmark::State& state) {
  const std::string& name = Big().name;
  for (auto _ : state) {
    state.PauseTiming();
    DB_OpenDatabase(name.c_str());
    state.ResumeTiming();
    DB_CacheDatabase();
    state.PauseTiming();
    if (!DBL_IsCached()) state.SkipWithError("not cached");
    state.counters["bytes"] = DataAreaSize;
    DB_CloseDatabase();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CacheDatabase)->Unit(benchmark::kMillisecond);

// Opens the database once, outside the timed loop. Each iteration reads every question. Touching
// text[0] keeps each read from being optimised away.
void ReadAll(benchmark::State& state, bool cached) {
  DB_OpenDatabase(Big().name.c_str());
  if (cached) DB_CacheDatabase();
  for (auto _ : state) {
    for (int q = 0; q < QuestionCount; ++q) {
      QuestionPtr question(DB_ReadQuestion(q));
      benchmark::DoNotOptimize(question->text[0]);
    }
  }
  state.SetItemsProcessed(state.iterations() * QuestionCount);
  DB_CloseDatabase();
}

// The same full read, without and with the database cached first.
void BM_ReadAllQuestionsFromFile(benchmark::State& state) { ReadAll(state, false); }
void BM_ReadAllQuestionsCached(benchmark::State& state) { ReadAll(state, true); }
BENCHMARK(BM_ReadAllQuestionsFromFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAllQuestionsCached)->Unit(benchmark::kMillisecond);

}  // namespace
