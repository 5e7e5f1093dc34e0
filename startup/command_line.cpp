/*
 * Turns the program's arguments into switch flags and a database name, and finds a database when
 * none is named. AnswerInformationRequests scans every argument for --help or --version and exits
 * after printing; ParseCommandLine then sends each prefixed argument to ParseSwitch and keeps at
 * most one plain argument as DatabaseName. FindDatabaseByProgramName and FindFirstDatabase fill
 * DatabaseName from the program's own name or the current directory. UseDatabaseFolder reads
 * DatabaseName, so it only gives the right folder once the name is set.
 */
#include "startup/command_line.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "db/db.h"
#include "lib/ascii.h"
#include "lib/data_files.h"
#include "lib/exit.h"
#include "lib/library.h"

namespace {

constexpr const char* SampleDatabase = "BRAINLRK";

// In switch-flag order.
constexpr const char* SwitchNames[SW_COUNT] = {
    "graphics", "nomouse", "pollmouse", "pollkeyboard", "heap", "screenshots", "forcepic"};

constexpr const char* UsageLines[] = {
    "",
    "Usage: bl [switches] [name]",
    "",
    "\tIf you don't specify a name, Brainlark will look for *.BLD",
    "in the current directory. If you do specify a name, don't include",
    "the .BLD suffix, e.g. \"OCEAN\", not \"OCEAN.BLD\"",
    "",
    "\tSwitches modify Brainlark's behavior. To specify a switch, type",
    "/SWITCHNAME on the command line. The following are valid switches:",
    "GRAPHICS - If BL says you don't have the right video card",
    "NOMOUSE - If BL thinks you have a mouse, but you don't",
    "POLLMOUSE - If you have an old or incompatible mouse driver",
    "POLLKEYBOARD - If you have an incompatible keyboard controller",
};

// What bl --help says: the switches of the usage text and the ones it
// leaves out, the options of a modern command, and where things are.
constexpr const char* HelpLines[] = {
    "Usage: bl [switches] [name]",
    "",
    "Plays the quiz in the question database name.BLD (a folder may come before",
    "the name; leave out the .BLD). Without a name, the first .BLD file in the",
    "current folder, or else the sample quiz installed with the game.",
    "",
    "Switches (after /, -, + or ?, in upper or lower case):",
    "  /NOMOUSE       play with the keyboard alone",
    "  /POLLKEYBOARD  keys as the BIOS keyboard service gives them",
    "  /HEAP          check the game's memory as it runs",
    "  /FORCEPIC      show the picture as a title first, with no background",
    "  /GRAPHICS, /POLLMOUSE, /SCREENSHOTS  accepted; nothing to change here",
    "  / or ?         the short usage text (exit code 1)",
    "",
    "Options:",
    "  -h, --help     this text",
    "  --version      the version line",
    "",
    "Keys: F1 help; Alt and an underlined letter; Esc leaves a dialog; Alt+Enter",
    "full screen; F12 or PrtSc a screenshot in the pictures folder as the window",
    "shows it, with Shift the 640x350 screen.",
    "",
    "Environment: BL_PLATFORM=headless plays with no window (for tests);",
    "BL_DATA names a folder to look in for FONT1.EGA and ADVELIM.TXT;",
    "SDL_AUDIODRIVER=dummy keeps the game silent.",
    "",
    "Files: the window's preferences in ~/.config/brainlark/platform.ini; the",
    "settings, high scores and saved game beside the database, or in",
    "~/.local/share/brainlark/ when its folder cannot be written. See bl(6).",
};

// A bare "?" also counts as a prefix, so it reaches ParseSwitch with an empty name.
bool StartupL_IsSwitchPrefix(char ch) { return ch == '+' || ch == '-' || ch == '/' || ch == '?'; }

// An argument like /home/me/OCEAN is a path, not a switch: on this system
// absolute paths start with the switch character, and no switch name
// holds a slash.
bool StartupL_IsAbsolutePath(const char* argument) {
  // "/home/me/OCEAN" has a second slash and is a path; "/HEAP" has none and is a switch. "/OCEAN"
  // has no second slash either, so it is read as switch OCEAN.
  return argument[0] == '/' && std::strchr(argument + 1, '/') != nullptr;
}

bool StartupL_EqualsIgnoringCase(const char* text, const char* name) {
  for (; *text && *name; ++text, ++name) {
    // Only the argument is lowered, so each name in SwitchNames must already be lower case: "HeAp"
    // matches "heap".
    if (LB_AsciiLower(static_cast<unsigned char>(*text)) != static_cast<unsigned char>(*name))
      return false;
  }
  // Both must end together: "heapx" does not match "heap".
  return *text == '\0' && *name == '\0';
}

bool StartupL_IsRegularFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The file-name part of a path: no directory, no extension.
std::string StartupL_BaseName(const char* path) {
  std::string name = path;
  // Cuts after the last '/', '\' or ':', then at the first dot: "dir/ocean.v2.exe" gives "ocean".
  if (auto slash = name.find_last_of("/\\:"); slash != std::string::npos) name.erase(0, slash + 1);
  if (auto dot = name.find('.'); dot != std::string::npos) name.erase(dot);
  return name;
}

}  // namespace

void SetDatabaseName(const char* name) {
  // snprintf cuts a name too long for DatabaseName and always ends it with a terminator.
  std::snprintf(DatabaseName, sizeof DatabaseName, "%s", name);
}

[[noreturn]] void ShowUsage() {
  for (const char* line : UsageLines) std::printf("%s\n", line);
  std::fflush(stdout);
  LB_Exit("%s", "");
}

// Runs over every argument before any parsing, so "bl /bogus --help" still prints the help text;
// the first request found decides which text is printed.
void AnswerInformationRequests(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--version") {
      std::printf("%s\n", VersionLine.c_str());
    } else if (argument == "--help" || argument == "-h") {
      for (const char* line : HelpLines) std::printf("%s\n", line);
    } else {
      continue;
    }
    std::fflush(stdout);
    std::exit(0);
  }
}

void ParseSwitch(const char* text) {
  // Reached for an argument that is only a prefix, such as "/" or "-".
  if (text[0] == '\0') ShowUsage();
  for (int i = 0; i < SW_COUNT; ++i) {
    if (StartupL_EqualsIgnoringCase(text, SwitchNames[i])) {
      SwitchFlags[i] = 1;
      return;
    }
  }
  LB_Exit("Error: Unknown command line switch \"%s\"", text);
}

void ParseCommandLine(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const char* argument = argv[i];
    // "-NoMouse" sets SwitchFlags[1]; "/home/me/OCEAN" becomes the database name.
    if (StartupL_IsSwitchPrefix(argument[0]) && !StartupL_IsAbsolutePath(argument)) {
      ParseSwitch(argument + 1);
    } else if (argument[0] != '\0') {
      // A second plain argument ends the program even when it repeats the first.
      if (DatabaseName[0] != '\0') LB_Exit("Error: More than one filename specified");
      SetDatabaseName(argument);
    }
  }
}

bool FindDatabaseByProgramName(const char* programPath) {
  std::string name = StartupL_BaseName(programPath);
  // "/usr/games/ocean" yields "ocean", used only when LB_CompanionFile(name, ".BLD") names a
  // regular file.
  if (name.empty() || !StartupL_IsRegularFile(LB_CompanionFile(name, ".BLD"))) return false;
  SetDatabaseName(name.c_str());
  return true;
}

void FindFirstDatabase() {
  std::string found;
  if (DIR* directory = opendir(".")) {
    // The first match in the directory's own order, as the system lists it.
    while (dirent* entry = readdir(directory)) {
      std::string name = entry->d_name;
      // The extension in any case: bldc writes "quiz.bld" when asked to.
      if (name.size() < 4 || strcasecmp(name.c_str() + name.size() - 4, ".BLD") != 0) continue;
      // Skips directories and other entries whose names merely end in .BLD.
      if (!StartupL_IsRegularFile(name)) continue;
      found = name;
      break;
    }
    closedir(directory);
  }
  // Any match is at least four characters long, so this also sends a file named just ".BLD" to the
  // installed sample.
  if (found.size() < 5) {
    // None here: the sample that comes with the game, where it was installed.
    const std::string sample = LB_FindInstalledFile(SampleDatabase + std::string(".BLD"));
    if (sample.empty()) LB_Exit("Error: Couldn't find any .BLD files");
    found = sample;
  }
  // Drops the four-character extension: "quiz.bld" gives "quiz". An installed sample keeps its
  // folder in the name.
  found.erase(found.size() - 4);
  SetDatabaseName(found.c_str());
}

void UseDatabaseFolder() {
  const std::string name = DatabaseName;
  const auto slash = name.find_last_of('/');
  // "/data/OCEAN" gives "/data", "/OCEAN" keeps the root "/", and a bare "OCEAN" gives "".
  LB_SetDatabaseFolder(slash == std::string::npos ? "" : name.substr(0, slash == 0 ? 1 : slash));
}
