// A .blq question written over many indented continuation lines: reading it
// must take time and memory in proportion to the lines, not to their
// square. 10,000 to 80,000 lines of four bytes each (80,000 make a 320 KB
// file), one question.
//
// The reader in this process gives the time (fitted to O(N) by the
// benchmark library) and the bytes the corpus keeps; the bldc program on
// the same file, in a process of its own, gives the peak memory a user sees.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "tests/support/bld_fixture.h"
#include "tools/bldc/read/readers.h"

namespace {

std::string ContinuedQuestion(long lines) {
  std::string text = "subject: Words\nQ: Which word comes last in this long question\n";
  text.reserve(text.size() + static_cast<std::size_t>(lines) * 4 + 64);
  for (long i = 0; i < lines; ++i) text += "  w\n";
  text += "+ w\n- v\n";
  return text;
}

// Peak memory in MB of the bldc program reading PATH (it stops at the fit
// check: a question this long fits no screen, which is not what is timed).
double BldcPeakMb(const std::string& path, const std::string& out) {
  const pid_t child = fork();
  if (child == 0) {
    if (!std::freopen("/dev/null", "w", stderr)) _exit(126);
    execl(BLDC_PATH, "bldc", "-q", "--no-lint", "--no-icons", "-o", out.c_str(), path.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (child <= 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status)) return -1;
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_BlqContinuationLines(benchmark::State& state) {
  const long lines = state.range(0);
  const std::string content = ContinuedQuestion(lines);
  std::size_t kept = 0;
  for (auto _ : state) {
    Corpus corpus;
    Diagnostics diags;
    ReadBlq("long.blq", content, corpus, diags);
    if (corpus.questions.size() != 1 || diags.HasErrors())
      state.SkipWithError("the question was misread");
    kept = corpus.texts.CopiedBytes();
    benchmark::DoNotOptimize(corpus);
  }
  state.SetComplexityN(lines);
  state.counters["file_kb"] = static_cast<double>(content.size()) / 1024.0;
  state.counters["kept_kb"] = static_cast<double>(kept) / 1024.0;

  bl_test::TempDir dir;
  const std::string path = dir.path() + "/long.blq";
  std::ofstream(path, std::ios::binary) << content;
  state.counters["bldc_peak_rss_mb"] = BldcPeakMb(path, dir.path() + "/LONG.BLD");
}
BENCHMARK(BM_BlqContinuationLines)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(40000)
    ->Arg(80000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
