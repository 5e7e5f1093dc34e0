// bldc never writes over a file it was given. Before anything is read or
// written, each file it is to write (the database, its icon set, the
// reports) is compared with each file it reads (the sources, the font, the
// icon file, the word list) and with the other outputs: by its path, by
// what the path leads to (a link, "..", a second hard link) and by a name
// that differs only in case, which is one file on a disk that ignores case.
#pragma once

#include <string>
#include <vector>

// A file and what it is to bldc, for the messages: "the input", "the
// report" given with "--report".
struct GuardedFile {
  std::string path;
  std::string role;
  std::string option;  // how it was named, or ""
};

// One message for each output that is an input or another output, naming
// both; empty when every output is a file of its own.
std::vector<std::string> OutputClashes(const std::vector<GuardedFile>& inputs,
                                       const std::vector<GuardedFile>& outputs);

// The database file -o names: NAME.BLD (the extension in any case) as
// given, NAME with ".BLD" added when it has no extension. Any other
// extension is refused (the game opens NAME.BLD): false with ERROR.
bool DatabaseOutputPath(const std::string& given, std::string& path, std::string& error);
