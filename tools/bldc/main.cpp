// bldc: compiles quiz sources (.blq, .csv, .tsv, .json) into a Brainlark
// question database. See docs/bldc.md.
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "tools/bldc/compiler.h"
#include "tools/bldc/heap_pages.h"
#include "tools/bldc/icon_file.h"

namespace {

const char kUsage[] =
    "Usage: bldc -o OUT.BLD [options] INPUT...\n"
    "Compiles quiz sources into a Brainlark question database.\n"
    "\n"
    "Inputs, merged into one database, by extension:\n"
    "  .blq   the hand-written question source (see docs/bldc.md)\n"
    "  .csv   spreadsheet export with a header row: subject, question, answer,\n"
    "         wrong1 .. wrong7, and optionally hint and reference, in any order\n"
    "  .tsv   the same, separated by tabs\n"
    "  .json  open trivia service results (category, question, correct_answer,\n"
    "         incorrect_answers)\n"
    "\n"
    "Options:\n"
    "  -o FILE      the database to write (required)\n"
    "  -m FROM=TO   rename subject FROM to TO; a FROM ending in * matches every\n"
    "               subject that begins with the rest (merges categories)\n"
    "  --font FILE  the game's font, by which texts are fitted to the screens\n"
    "               (default: FONT1.EGA beside OUT.BLD, in $BL_DATA, or the\n"
    "               game's own)\n"
    "  --skip-invalid  leave out the questions and rows that cannot be shown\n"
    "               (too long, duplicates, broken rows ...) instead of failing;\n"
    "               a summary by kind is printed at the end\n"
    "  --report FILE  with --skip-invalid: write each skipped row to FILE as\n"
    "               file:line: reason\n"
    "  --encoding NAME  read inputs that are not UTF-8 as cp1252 (Windows) or\n"
    "               latin1; UTF-16 files with a byte-order mark are read as such\n"
    "  --icons FILE put FILE beside the database as OUT.BLI (the game's Icon\n"
    "               Bonuses); by default the bundled icon set goes there, unless\n"
    "               an OUT.BLI is there already\n"
    "  --no-icons   write no OUT.BLI\n"
    "  -q           no summary line\n"
    "  --no-lint    no warnings of unfair questions (answers hard to type,\n"
    "               hints that give the answer away ...; see docs/bldc.md)\n"
    "  --no-derived-forms  accept only the forms the sources give (also:) besides\n"
    "               the right answer; by default bldc adds the forms players\n"
    "               type (a surname, a name without \"Ocean\", a plural ...)\n"
    "  -h, --help   this text\n";

// Shows progress on standard error when it is a terminal, or once a
// compilation has run for more than a second.
class ProgressLine {
 public:
  ProgressLine() : terminal_(isatty(STDERR_FILENO) != 0), start_(std::chrono::steady_clock::now()) {}
  ~ProgressLine() {
    if (timing_) (*this)("done", 0, 0);
    if (shown_) std::fputs(terminal_ ? "\r\033[K" : "", stderr);
  }

  void operator()(const char* stage, std::size_t done, std::size_t total) {
    auto elapsed = std::chrono::steady_clock::now() - start_;
    if (timing_ && stage != lastStage_) {
      long ms = static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
      long cpu = static_cast<long>(std::clock() / (CLOCKS_PER_SEC / 1000));
      rusage usage{};
      getrusage(RUSAGE_SELF, &usage);
      std::fprintf(stderr, "bldc: %6ld ms (%ld ms cpu, %ld MB peak)  %s\n", ms, cpu, usage.ru_maxrss / 1024, stage);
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
  CompileRequest request;
  request.icons = IconChoice::Bundled;
  request.iconPlaces = BundledIconPlaces(ProgramDir());
  bool quiet = false;
  std::string reportFile;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "-h" || arg == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (arg == "-o" && i + 1 < argc) {
      request.output = argv[++i];
    } else if (arg == "-m" && i + 1 < argc) {
      std::string map = argv[++i];
      std::size_t eq = map.find('=');
      if (eq == std::string::npos || eq == 0 || eq + 1 == map.size()) {
        std::fprintf(stderr, "bldc: -m needs FROM=TO, not \"%s\"\n", map.c_str());
        return 2;
      }
      request.check.subjectMap.emplace_back(map.substr(0, eq), map.substr(eq + 1));
    } else if (arg == "--font" && i + 1 < argc) {
      request.font = argv[++i];
    } else if (arg == "--skip-invalid") {
      request.skipInvalid = true;
    } else if (arg == "--report" && i + 1 < argc) {
      reportFile = argv[++i];
    } else if (arg == "--encoding" && i + 1 < argc) {
      if (!ParseEncoding(argv[++i], request.encoding)) {
        std::fprintf(stderr, "bldc: --encoding takes utf-8, cp1252 or latin1, not \"%s\"\n", argv[i]);
        return 2;
      }
    } else if (arg == "--icons" && i + 1 < argc) {
      request.icons = IconChoice::Own;
      request.iconFile = argv[++i];
    } else if (arg == "--no-icons") {
      request.icons = IconChoice::None;
    } else if (arg == "-q") {
      quiet = true;
    } else if (arg == "--no-lint") {
      request.lint = false;
    } else if (arg == "--no-derived-forms") {
      request.deriveForms = false;
    } else if (!arg.empty() && arg[0] == '-' && arg != "-") {
      std::fprintf(stderr, "bldc: unknown option %s\n%s", arg.c_str(), kUsage);
      return 2;
    } else {
      request.inputs.push_back(arg);
    }
  }
  if (request.output.empty() || request.inputs.empty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  if (!reportFile.empty() && !request.skipInvalid) {
    std::fputs("bldc: --report lists the rows --skip-invalid leaves out; give both\n", stderr);
    return 2;
  }

  Diagnostics diags;
  CompileStats stats;
  bool ok;
  {
    ProgressLine progress;
    request.progress = [&progress](const char* stage, std::size_t done, std::size_t total) {
      progress(stage, done, total);
    };
    ok = CompileFiles(request, diags, &stats);
  }
  diags.Print(std::cerr);
  if (!reportFile.empty()) {
    std::ofstream report(reportFile);
    diags.PrintSkipped(report);
    if (!report.flush()) std::fprintf(stderr, "bldc: cannot write the report %s\n", reportFile.c_str());
  }
  if (std::string summary = diags.SkipSummary(); !summary.empty())
    std::fprintf(stderr, "bldc: %s%s\n", summary.c_str(),
                 reportFile.empty() ? " (--report FILE lists them)" : (" (listed in " + reportFile + ")").c_str());
  if (!ok) {
    std::fprintf(stderr, "bldc: %d error%s; %s not written\n", diags.ErrorCount(),
                 diags.ErrorCount() == 1 ? "" : "s", request.output.c_str());
    return 1;
  }
  if (!quiet)
    std::printf("%s: %zu questions, %zu subjects, %zu browse words, %zu dictionary words "
                "(%zu bytes), %zu bytes\n",
                request.output.c_str(), stats.questions, stats.subjects, stats.browseWords,
                stats.dictionaryWords, stats.dictionaryBytes, stats.fileBytes);
  if (!quiet && stats.forms.questions)
    std::printf("accepted forms: %zu questions accept %zu more forms (%zu from the sources, %zu derived)\n",
                stats.forms.questions, stats.forms.authors + stats.forms.derived, stats.forms.authors,
                stats.forms.derived);
  if (!quiet && request.lint) std::printf("%s\n", stats.lint.Summary().c_str());
  if (!quiet && !stats.icons.empty()) std::printf("icons: %s\n", stats.icons.c_str());
  return 0;
}
