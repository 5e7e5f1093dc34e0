// bldc's command line: what the user asks for, read from the arguments,
// and a run of the compiler with its report, as the program makes it.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tools/bldc/compiler.h"
#include "tools/bldc/run_report.h"

extern const char kBldcUsage[];

struct BldcCommand {
  enum class Action {
    Compile,
    Help,        // -h, --help: the usage on standard output
    UsageError,  // ERROR says what is wrong with the line
  };
  Action action = Action::Compile;
  CompileRequest compile;
  ReportRequest report;
  std::string error;
};

// Reads ARGS (the arguments after the program's name).
BldcCommand ParseBldcCommandLine(const std::vector<std::string>& args);

// What a run takes from the program around it.
struct BldcSession {
  std::vector<std::string> iconPlaces;   // where the bundled icon set may be (icon_file.h)
  std::vector<std::string> humorPlaces;  // where the bundled humor set may be (bundled_humor.h)
  CompileProgress progress;              // told how far the compilation has come
  std::function<void()> progressDone;    // called before anything else is written
};

// Runs bldc on ARGS: compiles, prints the outcome (OUT for the summary, ERR
// for the diagnostics and usage errors); the report files asked for are
// written by the compile, before the database. Returns the exit code: 0
// when the database was written, 1 when it was not (a report that could not
// be written stops the database too), 2 for a usage error.
int RunBldc(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
            const BldcSession& session = {});
