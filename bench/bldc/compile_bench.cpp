// Compiling a 50,000-question spreadsheet import into one database, for
// two corpora: independent Zipf-distributed words in a handful of question
// frames (no phrase structure, the hardest case for a dictionary), and a
// corpus shaped like real quiz writing (quiz_corpus.h); and that corpus
// made as messy as public sets (messy_corpus.h), compiled with
// --skip-invalid.
//
// Counters: questions compiled, the .BLD bytes written, and the same
// sources compressed with gzip -9, which the .BLD must not exceed; for the
// messy corpus the rows skipped by kind, the browse words (those leading
// to 10 questions or more) and the CPU time and peak memory of one
// compilation in a process of its own, and its CPU time over that of
// gzip -9 compressing the same file, measured in turns in the same run.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "bench/bldc/messy_corpus.h"
#include "bench/bldc/quiz_corpus.h"
#include "tools/bldc/compiler.h"

namespace {

// Text that looks like quiz writing: a Zipf-distributed vocabulary of
// made-up words, names and numbers in question-like sentences.
class QuizText {
 public:
  explicit QuizText(unsigned seed) : rng_(seed) {
    const char* syllables[] = {"ka",  "lo",  "ren", "ti",  "mar", "su",  "vel", "do",
                               "an",  "ber", "ci",  "gor", "la",  "mi",  "nes", "po",
                               "ra",  "sen", "tu",  "wyn", "el",  "is",  "or",  "que",
                               "bra", "dan", "fel", "hal", "jor", "ster"};
    for (int i = 0; i < 24000; ++i) {
      std::string w;
      int parts = 1 + static_cast<int>(rng_() % 3);
      for (int k = 0; k < parts; ++k) w += syllables[rng_() % std::size(syllables)];
      words_.push_back(w);
    }
    double total = 0;
    for (std::size_t i = 0; i < words_.size(); ++i) {
      total += 1.0 / std::pow(static_cast<double>(i + 1), 1.07);
      cumulative_.push_back(total);
    }
    for (double& c : cumulative_) c /= total;
  }

  std::string Word() {
    double x = std::uniform_real_distribution<double>(0, 1)(rng_);
    std::size_t i =
        std::lower_bound(cumulative_.begin(), cumulative_.end(), x) - cumulative_.begin();
    return words_[std::min(i, words_.size() - 1)];
  }
  std::string Name() {
    std::string w = Word();
    w[0] = static_cast<char>(w[0] - 'a' + 'A');
    return w;
  }
  std::string Phrase(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) {
      if (i) s += ' ';
      s += (rng_() % 5 == 0) ? Name() : Word();
    }
    return s;
  }
  std::string Question() {
    static const char* const openers[] = {"Which", "What", "Who", "Where", "In which year did"};
    static const char* const fillers[] = {"is the", "was the", "of the", "in the", "by the"};
    std::string q = openers[rng_() % std::size(openers)];
    // Twelve words or so, as quiz questions run.
    q += ' ' + Phrase(2 + rng_() % 3) + ' ' + fillers[rng_() % std::size(fillers)] + ' ' +
         Phrase(3 + rng_() % 5);
    if (rng_() % 4 == 0) q += " in " + std::to_string(1500 + rng_() % 520);
    return q + '?';
  }
  std::string Answer() {
    switch (rng_() % 4) {
      case 0:
        return std::to_string(1000 + rng_() % 1020);
      case 1:
        return Name();
      default:
        return Name() + ' ' + Name();
    }
  }
  unsigned Next() { return rng_(); }

 private:
  std::mt19937 rng_;
  std::vector<std::string> words_;
  std::vector<double> cumulative_;
};

// Writes QUESTIONS rows with subjects FIRSTSUBJECT .. + 9 into PATH.
void WriteCsv(const std::string& path, int questions, int firstSubject, QuizText& text) {
  std::ofstream out(path);
  out << "subject,question,answer,wrong1,wrong2,wrong3,hint,reference\n";
  std::set<std::string> seen;
  for (int i = 0; i < questions; ++i) {
    std::string question = text.Question();
    while (!seen.insert(CorpusKey(question)).second) question = text.Question();
    out << "Subject " << (firstSubject + i % 10) << ',' << CsvField(question);
    std::set<std::string> answers;
    while (answers.size() < 4) {
      std::string answer = text.Answer();
      if (answers.insert(CorpusKey(answer)).second) out << ',' << CsvField(answer);
    }
    std::string hint = "It " + text.Phrase(8 + text.Next() % 8);
    if (hint.size() > 88) hint.erase(hint.rfind(' ', 88));  // a hint is one line on screen
    out << ',' << (text.Next() % 3 ? CsvField(hint + '.') : "");
    out << ',' << (text.Next() % 2 ? CsvField("See: " + text.Phrase(2 + text.Next() % 3)) : "")
        << '\n';
  }
}

long GzipSize(const std::string& path) {
  std::string command = "gzip -9 -c '" + path + "' | wc -c";
  FILE* pipe = popen(command.c_str(), "r");
  long size = -1;
  if (pipe) {
    if (std::fscanf(pipe, "%ld", &size) != 1) size = -1;
    pclose(pipe);
  }
  return size;
}

long FileSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  return in ? static_cast<long>(in.tellg()) : -1;
}

// A program run in a process of its own: its CPU time (user and system)
// and peak memory.
struct ChildRun {
  bool ok = false;
  double cpuSeconds = 0;
  double peakMb = 0;
};

template <typename Exec>
ChildRun RunChild(Exec exec) {
  ChildRun result;
  const pid_t child = fork();
  if (child == 0) {
    exec();
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (child <= 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0)
    return result;
  result.ok = true;
  result.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                      static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  result.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
  return result;
}

constexpr int kQuestions = 50000;

struct Fixture {
  std::string dir;
  std::string csv;    // kQuestions rows of independent words
  std::string quiz;   // kQuestions rows shaped like a real quiz corpus
  std::string messy;  // the same made as messy as public question sets
  Fixture() {
    char pattern[] = "/tmp/bench_bldc_XXXXXX";
    dir = mkdtemp(pattern);
    QuizText text(1234);
    csv = dir + "/import.csv";
    WriteCsv(csv, kQuestions, 1, text);
    quiz = dir + "/quiz.csv";
    WriteQuizCorpusCsv(quiz, kQuestions, 1234);
    messy = dir + "/messy.csv";
    WriteMessyQuizCorpusCsv(messy, dir + "/messy_clean.csv", kQuestions, 4321);
  }
};

Fixture& Data() {
  static Fixture fixture;
  return fixture;
}

bool Compile(const std::string& input, const std::string& output) {
  CompileRequest request;
  request.output = output;
  request.inputs = {input};
  Diagnostics diags;
  return CompileFiles(request, diags);
}

// Compiles CSV into the fixture folder's BLD_NAME each iteration, then
// reports the file's size against the source compressed by gzip -9.
void CompileAndReport(benchmark::State& state, const std::string& csv, const char* bldName) {
  const std::string bldPath = Data().dir + "/" + bldName;
  for (auto _ : state)
    if (!Compile(csv, bldPath)) state.SkipWithError("compile failed");
  long bld = FileSize(bldPath);
  long gz = GzipSize(csv);
  state.counters["questions"] = kQuestions;
  state.counters["bld_bytes"] = static_cast<double>(bld);
  state.counters["csv_gzip9_bytes"] = static_cast<double>(gz);
  state.counters["bld_over_gzip"] = gz > 0 ? static_cast<double>(bld) / gz : 0;
}

void BM_Compile50kCsvOneDatabase(benchmark::State& state) {
  CompileAndReport(state, Data().csv, "IMPORT.BLD");
}
BENCHMARK(BM_Compile50kCsvOneDatabase)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same size of import, written the way quiz authors write.
void BM_Compile50kQuizCorpus(benchmark::State& state) {
  CompileAndReport(state, Data().quiz, "QUIZ.BLD");
}
BENCHMARK(BM_Compile50kQuizCorpus)->Unit(benchmark::kMillisecond)->Iterations(3);

// Compiles the messy corpus with --skip-invalid; then once more with the
// bldc program in a process of its own, for its peak memory and CPU time.
void BM_Compile50kMessyQuizSkipInvalid(benchmark::State& state) {
  const std::string bldPath = Data().dir + "/MESSY.BLD";
  auto compile = [&](Diagnostics& diags, CompileStats& stats) {
    CompileRequest request;
    request.output = bldPath;
    request.inputs = {Data().messy};
    request.skipInvalid = true;
    return CompileFiles(request, diags, &stats);
  };
  Diagnostics diags;
  CompileStats stats;
  for (auto _ : state) {
    diags = Diagnostics();
    if (!compile(diags, stats)) state.SkipWithError("compile failed");
  }
  state.counters["questions"] = static_cast<double>(stats.questions);
  state.counters["skipped"] = static_cast<double>(diags.Skipped().size());
  for (const auto& [kind, count] : diags.SkippedByKind())
    state.counters["skipped: " + kind] = count;
  state.counters["browse_words"] = static_cast<double>(stats.browseWords);
  state.counters["browse_words_10plus"] = static_cast<double>(stats.browseWordsInTenOrMore);
  state.counters["browse_coverage"] =
      static_cast<double>(stats.browseQuestions) / static_cast<double>(stats.questions);
  state.counters["browse_postings"] = static_cast<double>(stats.browsePostings);
  state.counters["bld_bytes"] = static_cast<double>(stats.fileBytes);

  // The bldc program itself, so that the figures are a user's, and gzip -9
  // compressing the same file, taken in turns on the same machine: the
  // median CPU time of three runs of each (a shared machine varies from run
  // to run, and alike for both when they alternate) and bldc's largest peak
  // memory. Its warnings go to a file, as an author keeping them would
  // send them.
  const std::string out = Data().dir + "/MESSY_CLI.BLD";
  const std::string warnings = Data().dir + "/messy_warnings.txt";
  std::vector<double> cpu, gzipCpu;
  double peakMb = 0;
  for (int run = 0; run < 5; ++run) {
    const ChildRun bldc = RunChild([&] {
      if (!std::freopen(warnings.c_str(), "w", stderr)) _exit(126);
      execl(BLDC_PATH, "bldc", "-q", "--skip-invalid", "--no-icons", "-o", out.c_str(),
            Data().messy.c_str(), static_cast<char*>(nullptr));
    });
    const ChildRun gzip = RunChild([&] {
      if (!std::freopen("/dev/null", "w", stdout)) _exit(126);
      execlp("gzip", "gzip", "-9", "-c", Data().messy.c_str(), static_cast<char*>(nullptr));
    });
    if (!bldc.ok || !gzip.ok) {
      state.SkipWithError(bldc.ok ? "gzip failed" : "the bldc program failed");
      return;
    }
    cpu.push_back(bldc.cpuSeconds);
    gzipCpu.push_back(gzip.cpuSeconds);
    peakMb = std::max(peakMb, bldc.peakMb);
  }
  std::sort(cpu.begin(), cpu.end());
  std::sort(gzipCpu.begin(), gzipCpu.end());
  state.counters["bldc_cpu_s"] = cpu[2];
  state.counters["gzip9_cpu_s"] = gzipCpu[2];
  state.counters["bldc_over_gzip9_cpu"] = gzipCpu[2] > 0 ? cpu[2] / gzipCpu[2] : 0;
  state.counters["bldc_peak_rss_mb"] = peakMb;
}
BENCHMARK(BM_Compile50kMessyQuizSkipInvalid)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
