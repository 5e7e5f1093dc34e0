/*
 * Finds the program's data files and chooses where a player's files are kept. DataFolders builds
 * an ordered, duplicate-free search list: the database folder, the current folder, $BL_DATA, the
 * user folder and the install folder found from /proc/self/exe. FindIn returns the first regular
 * file in that list. Player files go beside the database unless that folder is the installed one
 * or a trial file cannot be made there; then the user folder is created and used. Companion files
 * match their extension in any case.
 */
#include "lib/data_files.h"

#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "lib/atomic_file.h"

namespace fs = std::filesystem;

namespace {

std::string DatabaseFolder;

// The installed data folder beside the program: PREFIX/bin/bl finds
// PREFIX/share/brainlark, wherever PREFIX was put.
std::string InstalledDataFolder() {
  std::error_code ec;
  // For /usr/local/bin/bl this gives /usr/local/share/brainlark. Where /proc/self/exe cannot be
  // read, no installed folder is searched.
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return "";
  return (exe.parent_path().parent_path() / "share" / "brainlark").string();
}

std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? "" : path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

void LB_SetDatabaseFolder(const std::string& folder) { DatabaseFolder = folder; }

std::string LB_UserDataFolder() {
  // XDG_DATA_HOME counts only when it is absolute. With neither variable usable, "" tells callers
  // there is no user folder.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
    return (fs::path(xdg) / "brainlark").string();
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return (fs::path(home) / ".local" / "share" / "brainlark").string();
  }
  return "";
}

namespace {

std::vector<std::string> DataFolders(bool installedOnly) {
  std::vector<std::string> folders;
  const auto add = [&](const std::string& folder) {
    if (std::find(folders.begin(), folders.end(), folder) == folders.end())
      folders.push_back(folder);
  };
  if (!installedOnly) {
    // With no database folder set, "." heads the list, and add drops the second ".".
    add(DatabaseFolder.empty() ? "." : DatabaseFolder);
    add(".");
    if (const char* data = std::getenv("BL_DATA"); data && *data) add(data);
  }
  if (std::string user = LB_UserDataFolder(); !user.empty()) add(user);
  if (std::string installed = InstalledDataFolder(); !installed.empty()) add(installed);
  return folders;
}

std::string FindIn(const std::vector<std::string>& folders, const std::string& name) {
  for (const std::string& folder : folders) {
    const std::string path = folder == "." ? name : folder + "/" + name;
    std::error_code ec;
    if (fs::is_regular_file(path, ec)) return path;
  }
  return "";
}

}  // namespace

std::vector<std::string> LB_DataFolders() { return DataFolders(false); }

std::string LB_FindDataFile(const std::string& name) {
  const std::string path = FindIn(DataFolders(false), name);
  return path.empty() ? name : path;
}

std::string LB_FindInstalledFile(const std::string& name) {
  return FindIn(DataFolders(true), name);
}

bool LB_FolderWritable(const std::string& folder) {
  // A temporary file of the atomic writer's kind, so that one left by a
  // killed run is cleaned up like theirs.
  std::string pattern =
      LB_TemporaryPattern((folder.empty() ? std::string(".") : folder) + "/write-test");
  // mkstemp both creates the file and proves the folder writable. The file is removed at once, and
  // one left by a killed run has a name LB_RemoveLeftovers recognises.
  const int fd = mkstemp(pattern.data());
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(pattern.c_str());
  return true;
}

namespace {

// The folder the installed data came from is the package's, not the
// player's, even where it can be written (by root, or by the prefix's
// owner): removing the package would leave the player's files behind.
bool IsInstalledDataFolder(const std::string& folder) {
  const std::string installed = InstalledDataFolder();
  if (installed.empty()) return false;
  std::error_code ec;
  // equivalent compares the folders themselves, so another spelling or a link still matches. An
  // error, such as a missing folder, counts as not the same.
  return fs::equivalent(folder.empty() ? "." : folder, installed, ec);
}

}  // namespace

std::string LB_PlayerFilePath(const std::string& databaseName, const std::string& extension) {
  const std::string beside = LB_CompanionFile(databaseName, extension);
  const std::string folder = FolderOf(databaseName);
  // For database "/opt/q/quiz" and ".SAV": if /opt/q is writable and not the installed folder, the
  // companion file beside it is used. Otherwise "quiz.SAV" in the user folder is used.
  if (!IsInstalledDataFolder(folder) && LB_FolderWritable(folder)) return beside;
  const std::string user = LB_UserDataFolder();
  // With no user folder the file stays beside the database, even where that folder cannot be
  // written.
  if (user.empty()) return beside;
  std::error_code ec;
  fs::create_directories(user, ec);
  return user + "/" + BaseNameOf(databaseName) + extension;
}

void LB_RemovePlayerFileLeftovers(const std::string& databaseName) {
  LB_RemoveLeftovers(FolderOf(databaseName));
  if (const std::string user = LB_UserDataFolder(); !user.empty()) LB_RemoveLeftovers(user);
}

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

bool IsFile(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

}  // namespace

std::string LB_CompanionFile(const std::string& base, const std::string& extension) {
  const std::string given = base + extension;
  if (IsFile(given)) return given;
  const std::string folder = FolderOf(base);
  const std::string stem = BaseNameOf(base);
  std::error_code ec;
  // An unreadable folder sets ec and yields no entries, so the name as given comes back. The stem
  // must match exactly; only the extension may differ in case.
  for (const auto& entry : fs::directory_iterator(folder.empty() ? "." : folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.size() == stem.size() + extension.size() && name.compare(0, stem.size(), stem) == 0 &&
        SameIgnoringCase(std::string_view(name).substr(stem.size()), extension) &&
        IsFile(entry.path().string()))
      return folder.empty() ? name : (folder == "/" ? "/" : folder + "/") + name;
  }
  return given;
}

std::string LB_DatabaseBaseName(const std::string& name) {
  constexpr std::string_view Extension = ".BLD";
  if (name.size() <= Extension.size() ||
      !SameIgnoringCase(std::string_view(name).substr(name.size() - Extension.size()), Extension))
    return name;
  // Trace: "quiz.bld" ends in ".BLD" ignoring case. Unless "quiz.bld" plus ".BLD" in some case
  // exists, "quiz" comes back.
  if (IsFile(LB_CompanionFile(name, std::string(Extension)))) return name;
  return name.substr(0, name.size() - Extension.size());
}
