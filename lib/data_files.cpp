#include "lib/data_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string DatabaseFolder;

// The installed data folder beside the program: PREFIX/bin/bl finds
// PREFIX/share/brainlark, wherever PREFIX was put.
std::string InstalledDataFolder() {
  std::error_code ec;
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
    if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
  };
  if (!installedOnly) {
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

std::string LB_FindInstalledFile(const std::string& name) { return FindIn(DataFolders(true), name); }

bool LB_FolderWritable(const std::string& folder) {
  const std::string probe =
      (folder.empty() ? std::string(".") : folder) + "/.brainlark-write-test-" + std::to_string(getpid());
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(probe.c_str());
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
  return fs::equivalent(folder.empty() ? "." : folder, installed, ec);
}

}  // namespace

std::string LB_PlayerFilePath(const std::string& databaseName, const std::string& extension) {
  const std::string beside = databaseName + extension;
  const std::string folder = FolderOf(databaseName);
  if (!IsInstalledDataFolder(folder) && LB_FolderWritable(folder)) return beside;
  const std::string user = LB_UserDataFolder();
  if (user.empty()) return beside;
  std::error_code ec;
  fs::create_directories(user, ec);
  return user + "/" + BaseNameOf(databaseName) + extension;
}
