// bldump: shows what the game reads from a question database, through the
// game's own reader. Fatal faults in the file end with the reader's message
// on standard error and exit code 1.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "db/db.h"
#include "lib/data_files.h"
#include "lib/memory.h"
#include "tools/bldump/dump.h"
#include "tools/bldump/try_answer.h"

namespace {

// Printed to standard output for --help or -h, which ends the run with exit code 0.
const char* const Help =
    "Usage: bldump NAME [options]\n"
    "\n"
    "Shows a Brainlark question database as the game reads it. NAME is the\n"
    "database's base name as the game takes it (OCEAN for OCEAN.BLD); a name\n"
    "ending in .BLD is accepted too.\n"
    "\n"
    "Without options: the headers, the subjects with their question counts,\n"
    "the browse words with their counts and initials, and every resource\n"
    "(tag, length, text).\n"
    "\n"
    "Options:\n"
    "  -q N          also show question N (from 0) with its text slots;\n"
    "                the right answer is marked with *, and the other forms\n"
    "                of it that a typed answer may match follow as \"also\".\n"
    "                May be repeated.\n"
    "  -q all        also show every question.\n"
    "  --questions   show only the questions asked for with -q.\n"
    "  --cache       read the questions through the in-memory copy, as the\n"
    "                game does when memory allows.\n"
    "  --try N TEXT  judge TEXT as an Advanced-level answer to question N\n"
    "                (the right answer or any of its accepted forms),\n"
    "                with ADVELIM.TXT found where the game finds it (beside\n"
    "                the database, here, or in the data folders; a warning\n"
    "                says when it is missing).\n"
    "  --help        this text.\n"
    "\n"
    "Exit code 0 after a good read; 1 with the reader's message when the\n"
    "database is faulty; 2 for a usage error. With --try: 0 when TEXT is\n"
    "accepted, 3 when it is rejected.\n";

// Returns 2 so that callers can hand its result straight back as bldump's exit code.
int UsageError(const char* message, const char* detail = "") {
  std::fprintf(stderr, "bldump: %s%s\nTry bldump --help.\n", message, detail);
  return 2;
}

// The whole argument must be a decimal number: "12x" fails because parsing stops before the end,
// and "" fails because nothing is parsed. The range check keeps the cast to int exact.
bool ParseNumber(const char* text, int& number) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (end == text || *end || value < -1000000 || value > 1000000) return false;
  number = static_cast<int>(value);
  return true;
}

// Filled in by ParseOptions; the question numbers keep their command-line order, including
// repeats.
struct Options {
  std::string name;
  std::vector<int> questions;
  bool allQuestions = false;
  bool questionsOnly = false;
  bool cache = false;
  bool tryAnswer = false;
  int tryNumber = 0;
  const char* tryText = "";
};

// Returns -1 when the options are good, else the exit code to end with.
int ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Help wins over everything else: it is printed and the run ends even when other arguments
    // would be rejected.
    if (arg == "--help" || arg == "-h") {
      std::fputs(Help, stdout);
      return 0;
    } else if (arg == "-q") {
      // -q takes the next argument as its own. "all" sets a flag and leaves any listed numbers in
      // place; main then uses the flag instead of the list.
      if (++i >= argc) return UsageError("-q needs a question number or all");
      if (std::strcmp(argv[i], "all") == 0) {
        options.allQuestions = true;
      } else {
        int number = 0;
        if (!ParseNumber(argv[i], number)) return UsageError("not a question number: ", argv[i]);
        options.questions.push_back(number);
      }
    } else if (arg == "--questions") {
      options.questionsOnly = true;
    } else if (arg == "--cache") {
      options.cache = true;
    } else if (arg == "--try") {
      // --try takes the next two arguments; a later --try replaces the number and text of an
      // earlier one.
      if (i + 2 >= argc) return UsageError("--try needs a question number and a text");
      if (!ParseNumber(argv[i + 1], options.tryNumber))
        return UsageError("not a question number: ", argv[i + 1]);
      options.tryAnswer = true;
      options.tryText = argv[i + 2];
      i += 2;
    } else if (!arg.empty() && arg[0] == '-') {
      return UsageError("unknown option ", argv[i]);
    } else if (options.name.empty()) {
      options.name = arg;
    } else {
      return UsageError("more than one database name: ", argv[i]);
    }
  }
  if (options.name.empty()) return UsageError("no database name given");
  // The name is reduced to the base name the game takes, so OCEAN.BLD and OCEAN name the same
  // database.
  options.name = LB_DatabaseBaseName(options.name);
  // The name must fit DatabaseName with room for the terminating NUL, because main copies it
  // there.
  if (options.name.size() >= sizeof DatabaseName)
    return UsageError("name too long: ", options.name.c_str());
  // -1 rather than 0, because 0 is already the exit code after --help.
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  // A code of zero or more means the arguments have already decided the exit.
  if (const int exitCode = ParseOptions(argc, argv, options); exitCode >= 0) return exitCode;

  // A tool is no game: unless BL_HEAP asks for a budget, leave room for any
  // database rather than the game's memory limits.
  if (!std::getenv("BL_HEAP")) LB_SetHeapBudget(1L << 30);

  std::snprintf(DatabaseName, sizeof DatabaseName, "%s", options.name.c_str());
  // The folder is everything before the last slash: "data/OCEAN" gives "data", "/OCEAN" keeps "/"
  // for the root, and a bare name gives "", the current folder.
  const std::size_t slash = options.name.rfind('/');
  LB_SetDatabaseFolder(slash == std::string::npos ? ""
                                                  : options.name.substr(0, slash == 0 ? 1 : slash));
  DB_OpenDatabase(DatabaseName);
  // The in-memory copy is made right after opening, before any question is read, so every read
  // that follows goes through it.
  if (options.cache) DB_CacheDatabase();

  // --try ends the run by itself; no summary or -q questions are printed.
  if (options.tryAnswer) return BldumpTry(options.tryNumber, options.tryText);

  if (!options.questionsOnly) {
    DumpHeaders(stdout, LB_CompanionFile(DatabaseName, ".BLD").c_str());
    DumpSubjects(stdout);
    DumpBrowseWords(stdout);
    DumpResources(stdout);
  }
  if (options.allQuestions) {
    // Questions are numbered from 0, so every question is shown.
    for (int q = 0; q < QuestionCount; ++q) DumpQuestion(stdout, q);
  } else {
    for (int number : options.questions) DumpQuestion(stdout, number);
  }
  // A failed flush, for example on a full disk, turns a good read into exit code 1.
  return std::fflush(stdout) == 0 ? 0 : 1;
}
