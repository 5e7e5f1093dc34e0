// The bundled humor set: the rules and comments of the sample database that
// comes with the game. bldc adds them to a database whose sources have no
// humor rules of their own (an import from a spreadsheet, say), so that its
// Humor mode has something to say, as it adds the bundled icon set.
#pragma once

#include <string>
#include <vector>

#include "tools/bldc/read/source.h"

// Where the bundled database may be, in order: the installed share folder
// beside the bldc program (EXEDIR/../share/brainlark), then the source
// tree's data folder.
std::vector<std::string> BundledHumorPlaces(const std::string& exeDir);

// Adds to CORPUS the humor rules of the database at PATH (a .BLD file) and
// the comments they name, as sources of that file. False with ERROR when
// the database cannot be read or holds no humor rules, or when a comment's
// tag is one the sources already define (nothing is added then).
bool AddBundledHumor(const std::string& path, Corpus& corpus, std::string& error);
