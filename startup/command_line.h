// The command line: switches, the database name, and finding a database
// when none is named.
#pragma once

#include <string>

#include "lib/version.h"

// The first console line, and what --version prints.
inline const std::string VersionLine =
    std::string(LB_VersionTitle) + " by the Brainlark developers";

// Answers --help, -h and --version anywhere on the command line before the
// game prints or starts anything: the help text or the version line on
// standard output, exit code 0. Returns when there is none of them. (The
// game's own "/" and "?" keep their short usage text and exit code 1.)
void AnswerInformationRequests(int argc, char** argv);

void ParseCommandLine(int argc, char** argv);
void ParseSwitch(const char* text);
[[noreturn]] void ShowUsage();
void SetDatabaseName(const char* name);
bool FindDatabaseByProgramName(const char* programPath);
// The first .BLD in the current folder, else the sample the game came with.
void FindFirstDatabase();
// The data files are looked for beside the database first.
void UseDatabaseFolder();
