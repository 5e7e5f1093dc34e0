// The icon set a database plays its Icon Bonuses with sits beside it as
// NAME.BLI. bldc puts the bundled set there (or the author's own), so that
// a new database starts straight into the game.
#pragma once

#include <string>
#include <vector>

// Where a data file that comes with the game may be, in order: the
// installed share folder beside the bldc program (EXEDIR/../share/brainlark),
// then the source tree's data folder.
std::vector<std::string> BundledDataPlaces(const std::string& exeDir, const std::string& file);

// Where the bundled icon set may be, in order: the installed share folder
// beside the bldc program (EXEDIR/../share/brainlark), then the source
// tree's data folder.
std::vector<std::string> BundledIconPlaces(const std::string& exeDir);

// The first of PLACES that exists, or "".
std::string FindBundledIcons(const std::vector<std::string>& places);

// NAME.BLI beside DATABASE (NAME.BLD), the extension in the database's case.
std::string IconPathFor(const std::string& database);

// The folder of the running program, or "".
std::string ProgramDir();
