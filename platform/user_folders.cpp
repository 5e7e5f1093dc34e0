/*
 * Finds the folder for screenshots. An absolute XDG_PICTURES_DIR in the environment wins, then the
 * last absolute setting in user-dirs.dirs, then ~/Pictures, then home, then ".".
 * PL_UserDirFromText only parses text; all environment and disk reads stay in PL_PicturesFolder.
 */
#include "platform/user_folders.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

std::string PL_UserDirFromText(const std::string& text, const std::string& key,
                               const std::string& home) {
  std::istringstream lines(text);
  std::string found;
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#') continue;
    // A prefix test on "KEY=", so a longer key that only starts with `key` does not match.
    if (line.rfind(key + "=", 0) != 0) continue;
    std::string value = line.substr(key.size() + 1);
    // The file's form: KEY="$HOME/Folder" or KEY="/absolute/folder".
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    // With home "/home/a", "$HOME/Pics" becomes "/home/a/Pics"; relative values are then dropped.
    if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
    if (!value.empty() && value[0] == '/') found = value;  // the last one counts
  }
  return found;
}

std::string PL_PicturesFolder() {
  const char* homeText = std::getenv("HOME");
  const std::string home = homeText && *homeText ? homeText : "";
  if (const char* set = std::getenv("XDG_PICTURES_DIR"); set && *set == '/') return set;
  fs::path config;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/')
    config = xdg;
  else if (!home.empty())
    config = fs::path(home) / ".config";
  if (!config.empty()) {
    std::ifstream in(config / "user-dirs.dirs");
    std::stringstream text;
    // A missing file gives empty text, so parsing yields "" and the fallbacks follow.
    text << in.rdbuf();
    if (std::string folder = PL_UserDirFromText(text.str(), "XDG_PICTURES_DIR", home);
        !folder.empty()) {
      return folder;
    }
  }
  if (home.empty()) return ".";
  // The error_code form never throws; an error counts as no directory.
  std::error_code ec;
  if (fs::is_directory(fs::path(home) / "Pictures", ec))
    return (fs::path(home) / "Pictures").string();
  return home;
}
