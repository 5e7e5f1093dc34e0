// bldc: compiles quiz sources (.blq, .csv, .tsv, .json) into a Brainlark
// question database. See docs/bldc.md.
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "tools/bldc/command_line.h"
#include "tools/bldc/encode/bundled_humor.h"
#include "tools/bldc/encode/icon_file.h"
#include "tools/bldc/heap_pages.h"

namespace {

// Shows progress on standard error when it is a terminal, or once a
// compilation has run for more than a second.
class ProgressLine {
 public:
  ProgressLine()
      : terminal_(isatty(STDERR_FILENO) != 0), start_(std::chrono::steady_clock::now()) {}
  ~ProgressLine() {
    if (timing_) (*this)("done", 0, 0);
    if (shown_) std::fputs(terminal_ ? "\r\033[K" : "", stderr);
  }

  void operator()(const char* stage, std::size_t done, std::size_t total) {
    auto elapsed = std::chrono::steady_clock::now() - start_;
    if (timing_ && stage != lastStage_) {
      long ms =
          static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
      long cpu = static_cast<long>(std::clock() / (CLOCKS_PER_SEC / 1000));
      rusage usage{};
      getrusage(RUSAGE_SELF, &usage);
      std::fprintf(stderr, "bldc: %6ld ms (%ld ms cpu, %ld MB peak)  %s\n", ms, cpu,
                   usage.ru_maxrss / 1024, stage);
      lastStage_ = stage;
      return;
    }
    if (timing_) return;
    if (!terminal_ && elapsed < std::chrono::seconds(1)) return;
    if (terminal_) {
      std::fprintf(stderr, "\rbldc: %s %zu/%zu\033[K", stage, done, total);
    } else if (stage != lastStage_) {
      std::fprintf(stderr, "bldc: %s...\n", stage);
    }
    lastStage_ = stage;
    shown_ = true;
    std::fflush(stderr);
  }

 private:
  bool terminal_;
  bool timing_ = std::getenv("BLDC_TIMING") != nullptr;  // stage times, for tuning
  bool shown_ = false;
  std::string lastStage_;
  std::chrono::steady_clock::time_point start_;
};

}  // namespace

int main(int argc, char** argv) {
  UseLargeHeapPages(std::size_t{128} << 20);  // what a 50,000-question import takes, and then some
  std::optional<ProgressLine> progress(std::in_place);
  BldcSession session;
  session.iconPlaces = BundledIconPlaces(ProgramDir());
  session.humorPlaces = BundledHumorPlaces(ProgramDir());
  session.progress = [&progress](const char* stage, std::size_t done, std::size_t total) {
    if (progress) (*progress)(stage, done, total);
  };
  session.progressDone = [&progress] { progress.reset(); };
  return RunBldc(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr, session);
}
