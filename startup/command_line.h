// The command line: switches, the database name, and finding a database
// when none is named.
#pragma once

void ParseCommandLine(int argc, char** argv);
void ParseSwitch(const char* text);
[[noreturn]] void ShowUsage();
void SetDatabaseName(const char* name);
bool FindDatabaseByProgramName(const char* programPath);
// The first .BLD in the current folder, else the sample the game came with.
void FindFirstDatabase();
// The data files are looked for beside the database first.
void UseDatabaseFolder();
