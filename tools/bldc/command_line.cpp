/*
 * Reads bldc's arguments into a BldcCommand and runs the compile it describes.
 * ParseBldcCommandLine walks the arguments with ArgumentReader and sends each option's value to a
 * field of the CompileRequest or the ReportRequest. Anything that does not begin with '-', and "-"
 * alone, is taken as an input file. The checks that need the whole line (an output, an input,
 * --skip-invalid beside --report or --near) run after the loop, so the order of the options does
 * not matter to them. RunBldc turns the parse into an exit code: it prints the usage for help or a
 * usage error, and otherwise copies the session's places and progress into the request, compiles,
 * and prints the report.
 */
#include "tools/bldc/command_line.h"

#include <cstdlib>
#include <optional>
#include <string_view>

#include "tools/bldc/encode/icon_file.h"

const char kBldcUsage[] =
    "Usage: bldc -o OUT.BLD [options] INPUT...\n"
    "Compiles quiz sources into a Brainlark question database.\n"
    "\n"
    "Inputs, merged into one database, by extension:\n"
    "  .blq   the hand-written question source (see docs/bldc.md)\n"
    "  .csv   spreadsheet export with a header row: subject, question, answer,\n"
    "         wrong1 .. wrong7, and optionally hint, reference, also accept and\n"
    "         lint-ok, in any order\n"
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
    "               (too long, duplicates, broken rows ...) instead of failing\n"
    "  --report FILE  with --skip-invalid: write each row left out to FILE as\n"
    "               file:line: reason\n"
    "  --near FILE  with --skip-invalid: write the rows left out as too long to\n"
    "               FILE, those that miss by the fewest words first\n"
    "  --encoding NAME  read inputs that are not UTF-8 as cp1252 (Windows) or\n"
    "               latin1; UTF-16 files with a byte-order mark are read as such\n"
    "  --icons FILE put FILE beside the database as OUT.BLI (the game's Icon\n"
    "               Bonuses); by default the bundled icon set goes there, unless\n"
    "               an OUT.BLI is there already\n"
    "  --no-icons   write no OUT.BLI\n"
    "  --title TEXT the database's name, in the about box and the information\n"
    "               screen (default: the sources' DBNM, or OUT's name)\n"
    "  --author TEXT  who made the questions: \"Database by TEXT\" in the about box\n"
    "               (default: the sources' DBAT, or \"the authors of INPUT\")\n"
    "  --no-humor   add no humor rules to sources that have none (by default the\n"
    "               bundled set is added, so that Humor mode has something to say)\n"
    "  --no-derived-forms  accept only the forms the sources give (also:) besides\n"
    "               the right answer; by default bldc adds the forms players\n"
    "               type (a surname, a name without \"Ocean\", a plural ...)\n"
    "  --lint=RULES turn lint rules off or on: -RULE, +RULE, all, none, separated\n"
    "               by commas (--lint=-number-unit). The rules: hard-to-type,\n"
    "               gives-away, same-as-right, answered-elsewhere, number-unit\n"
    "  --no-lint    no warnings of unfair questions (--lint=none)\n"
    "  --lint-report FILE  write every lint warning to FILE\n"
    "  --list       show every error, warning and row left out, not a few of\n"
    "               each kind\n"
    "  -q           errors only: no warnings and no summary\n"
    "  -h, --help   this text\n";

namespace {

// Reads the arguments one by one; an option's value is the next argument
// or, for a long option, what follows "=" ("--lint=-number-unit").
class ArgumentReader {
 public:
  // Keeps a reference to ARGS, not a copy, so the vector must outlive the reader; in
  // ParseBldcCommandLine it is the caller's own argument.
  explicit ArgumentReader(const std::vector<std::string>& args) : args_(args) {}

  // Moves to the next argument and returns false once all have been read. Only an argument that
  // begins with "--" is split at its first '=': "--lint=-number-unit" gives option "--lint" and
  // value "-number-unit", and "--title=a=b" gives the value "a=b". A short option such as "-o=X"
  // stays whole and is then reported as unknown.
  bool Next() {
    if (i_ >= args_.size()) return false;
    option_ = args_[i_++];
    // Cleared on every step, so an inline value of the option before is never taken as this one's.
    inlineValue_.reset();
    if (option_.rfind("--", 0) == 0) {
      if (const std::size_t eq = option_.find('='); eq != std::string::npos) {
        inlineValue_ = option_.substr(eq + 1);
        option_.erase(eq);
      }
    }
    return true;
  }
  const std::string& Option() const { return option_; }
  bool HasInlineValue() const { return inlineValue_.has_value(); }
  // The option's value; false when there is none.
  bool Value(std::string& value) {
    // An inline value wins and consumes no argument, so "--font=F X" leaves X to be read as an
    // input.
    if (inlineValue_) {
      value = *inlineValue_;
      return true;
    }
    // Otherwise the next argument is taken whatever it looks like: in "-o -q" the file is "-q".
    // False only when no argument is left.
    if (i_ >= args_.size()) return false;
    value = args_[i_++];
    return true;
  }

 private:
  const std::vector<std::string>& args_;
  std::size_t i_ = 0;
  std::string option_;
  std::optional<std::string> inlineValue_;
};

// Builds the command RunBldc answers with exit code 2, carrying MESSAGE.
BldcCommand UsageError(std::string message) {
  BldcCommand command;
  command.action = BldcCommand::Action::UsageError;
  command.error = std::move(message);
  return command;
}

}  // namespace

// Later options override earlier ones on the same field: "--icons A --no-icons" ends with no icon
// set, "--no-icons --icons A" with A, and a second -o replaces the first. Icons and humor start as
// Bundled, so only --icons, --no-icons or --no-humor change them.
BldcCommand ParseBldcCommandLine(const std::vector<std::string>& args) {
  BldcCommand command;
  CompileRequest& request = command.compile;
  ReportRequest& report = command.report;
  request.icons = IconChoice::Bundled;
  request.humor = HumorChoice::Bundled;
  ArgumentReader reader(args);
  while (reader.Next()) {
    const std::string& option = reader.Option();
    std::string value;
    // The options that take a value, and where it goes.
    std::string* file = option == "-o"              ? &request.output
                        : option == "--font"        ? &request.font
                        : option == "--report"      ? &report.skipped
                        : option == "--near"        ? &report.near
                        : option == "--lint-report" ? &report.lint
                        : option == "--icons"       ? &request.iconFile
                                                    : nullptr;
    // Options whose value is free text, not a file name; either pointer is null for any other
    // option.
    std::string* text = option == "--title"    ? &request.title
                        : option == "--author" ? &request.author
                                               : nullptr;
    // Every option listed here consumes a value; any other option must come without "=".
    const bool takesValue =
        file || text || option == "-m" || option == "--encoding" || option == "--lint";
    if (takesValue && !reader.Value(value)) return UsageError(option + " needs a value");
    // Catches a flag written with a value, such as "--list=yes".
    if (!takesValue && reader.HasInlineValue()) return UsageError(option + " takes no value");
    if (file) {
      // An empty value is refused, as in "--report=" or "-o ''".
      if (value.empty()) return UsageError(option + " needs a file name");
      *file = value;
      // Naming an icon file also switches the choice to the author's own set.
      if (option == "--icons") request.icons = IconChoice::Own;
    } else if (text) {
      // Refuses a text that is empty or only spaces: find_first_not_of returns npos for both.
      if (value.find_first_not_of(' ') == std::string::npos)
        return UsageError(option + " needs a text");
      *text = value;
    } else if (option == "--no-humor") {
      request.humor = HumorChoice::None;
    } else if (option == "-h" || option == "--help") {
      // Help returns at once: the arguments after it are not read, and the missing -o or inputs
      // are not reported. A usage error in an option before it is still returned first.
      command.action = BldcCommand::Action::Help;
      return command;
    } else if (option == "-m") {
      // The pair splits at the first '=' and both sides must be non-empty: "a=b=c" renames "a" to
      // "b=c", while "=x", "x=" and "x" are refused.
      const std::size_t eq = value.find('=');
      if (eq == std::string::npos || eq == 0 || eq + 1 == value.size())
        return UsageError("-m needs FROM=TO, not \"" + value + "\"");
      request.check.subjectMap.emplace_back(value.substr(0, eq), value.substr(eq + 1));
    } else if (option == "--encoding") {
      if (!ParseEncoding(value, request.encoding))
        return UsageError("--encoding takes utf-8, cp1252 or latin1, not \"" + value + "\"");
    } else if (option == "--lint") {
      std::string error;
      if (!ApplyLintSpec(value, request.lint, error)) return UsageError("--lint: " + error);
    } else if (option == "--no-lint") {
      // Assigned whole, so rules set by an earlier --lint are replaced.
      request.lint = LintRuleSet::None();
    } else if (option == "--no-derived-forms") {
      request.deriveForms = false;
    } else if (option == "--skip-invalid") {
      request.skipInvalid = true;
    } else if (option == "--no-icons") {
      request.icons = IconChoice::None;
    } else if (option == "--list") {
      report.list = true;
    } else if (option == "-q") {
      report.quiet = true;
    } else if (!option.empty() && option[0] == '-' && option != "-") {
      return UsageError("unknown option " + option);
    } else {
      request.inputs.push_back(option);
    }
  }
  // The checks below run only after the whole line is read.
  if (request.output.empty()) return UsageError("no output file: give one with -o OUT.BLD");
  if (request.inputs.empty()) return UsageError("no input files");
  if (!request.skipInvalid && !report.skipped.empty())
    return UsageError("--report lists the rows --skip-invalid leaves out; give both");
  if (!request.skipInvalid && !report.near.empty())
    return UsageError("--near lists the rows --skip-invalid leaves out as too long; give both");
  return command;
}

int RunBldc(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
            const BldcSession& session) {
  BldcCommand command = ParseBldcCommandLine(args);
  switch (command.action) {
    case BldcCommand::Action::Help:
      out << kBldcUsage;
      return 0;
    case BldcCommand::Action::UsageError:
      // The reason comes first, then the full usage, both on ERR.
      err << "bldc: " << command.error << "\n" << kBldcUsage;
      return 2;
    case BldcCommand::Action::Compile:
      break;
  }
  // The places come from the program around the run, not from the command line.
  command.compile.iconPlaces = session.iconPlaces;
  command.compile.humorPlaces = session.humorPlaces;
  // -q silences the progress line too, but not the stage times asked for.
  if (!command.report.quiet || std::getenv("BLDC_TIMING"))
    command.compile.progress = session.progress;
  // The report files are the compile's own outputs: refused when they would
  // replace an input, and written whole before the database.
  command.compile.sideOutputs = ReportFiles(command.report);
  Diagnostics diags;
  CompileStats stats;
  const bool ok = CompileFiles(command.compile, diags, &stats);
  // Called whether or not the compile succeeded, before any diagnostic or summary is printed.
  if (session.progressDone) session.progressDone();
  RunReport report(command.compile, command.report, diags, stats, ok);
  report.PrintDiagnostics(err);
  report.PrintSummary(out, err);
  // Exit 1 covers every failure inside the compile, including a report file that could not be
  // written.
  return ok ? 0 : 1;
}
