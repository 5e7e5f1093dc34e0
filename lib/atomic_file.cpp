/*
 * Replaces a file whole by writing into a uniquely named temporary file beside it and renaming
 * that file over the target. Open creates the temporary with mkstemp, and Write only collects
 * bytes in memory. Commit writes, flushes, optionally fsyncs, closes and renames; on any failure
 * it discards the temporary and, when the retry routine agrees, starts again with a fresh one. The
 * writer's process id is part of each temporary name, and LB_RemoveLeftovers reads it back to
 * delete files whose writer has gone.
 */
#include "lib/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <vector>

namespace {

constexpr char Marker[] = ".brainlark-";
constexpr std::size_t UniqueLength = 6;  // mkstemp's XXXXXX

// For a path with no slash the folder is "", meaning the current one. A slash at index 0 keeps
// "/", so "/x" maps to the root and not to "".
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return "";
  return path.substr(0, slash == 0 ? 1 : slash);
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The mode a newly created file would get, or the old file's mode.
mode_t TargetMode(const std::string& path) {
  struct stat info;
  if (stat(path.c_str(), &info) == 0) return info.st_mode & 07777;
  // umask can only be read by setting it, so it is set to 0 and restored at once. With a umask of
  // 022 a new file gets 0644.
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

std::string Describe(const char* what, const std::string& path, int errnoValue) {
  return std::string(what) + " " + path + ": " + std::strerror(errnoValue);
}

// The writer's process id in a temporary file's name, or -1 when NAME is
// not one of ours.
long WriterOf(const std::string& name) {
  if (name.size() < 2 || name[0] != '.') return -1;
  if (name.size() < UniqueLength + 1 || name[name.size() - UniqueLength - 1] != '-') return -1;
  for (std::size_t i = name.size() - UniqueLength; i < name.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    if (!std::isalnum(c)) return -1;
  }
  // Trace for ".quiz.blc.brainlark-1234-aB3xY9": the six alphanumerics follow a '-'. The digit
  // scan runs back over "1234" and stops at the marker's '-'. The marker must sit right before the
  // digits with at least one character before it, and the result is 1234. At most nine digits
  // keeps stol within a 32-bit long.
  const std::size_t digitsEnd = name.size() - UniqueLength - 1;
  std::size_t digitsStart = digitsEnd;
  while (digitsStart > 0 && std::isdigit(static_cast<unsigned char>(name[digitsStart - 1])))
    --digitsStart;
  const std::size_t markerLength = sizeof Marker - 1;
  if (digitsStart == digitsEnd || digitsEnd - digitsStart > 9 || digitsStart < markerLength + 1)
    return -1;
  if (name.compare(digitsStart - markerLength, markerLength, Marker) != 0) return -1;
  return std::stol(name.substr(digitsStart, digitsEnd - digitsStart));
}

bool Running(long pid) {
#ifdef __EMSCRIPTEN__
  // One program per page, and nothing else writes there: whatever is
  // found at start-up was left by an earlier visit.
  (void)pid;
  return false;
#else
  if (pid == getpid()) return true;
  // kill with signal 0 only checks that the process exists. EPERM means it exists under another
  // user, so every error except ESRCH counts as running. The caller's own pid is always running,
  // so this run's files are kept.
  return kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
#endif
}

}  // namespace

// With pid 42, "/data/quiz.blc" gives "/data/.quiz.blc.brainlark-42-XXXXXX". A bare name gets no
// folder, and the root keeps its single slash.
std::string LB_TemporaryPattern(const std::string& path) {
  const std::string folder = FolderOf(path);
  return (folder.empty() ? "" : (folder == "/" ? folder : folder + "/")) + "." + NameOf(path) +
         Marker + std::to_string(getpid()) + "-XXXXXX";
}

LB_AtomicFile::~LB_AtomicFile() { Discard(); }

bool LB_AtomicFile::Open(const std::string& path) {
  Discard();
  path_ = path;
  contents_.clear();
  error_.clear();
  while (!CreateTemporary()) {
    if (!options_.retry || !options_.retry(errno)) return false;
  }
  return true;
}

bool LB_AtomicFile::CreateTemporary() {
  std::string pattern = LB_TemporaryPattern(path_);
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = mkstemp(name.data());
  if (fd < 0) {
    const int error = errno;
    const std::string folder = FolderOf(path_);
    error_ = Describe("cannot create a file in", folder.empty() ? "." : folder, error);
    errno = error;
    return false;
  }
  tempPath_ = name.data();
  // The target's mode is applied before anything is written, so the rename leaves the permissions
  // as the old file had them.
  fchmod(fd, TargetMode(path_));
  file_ = fdopen(fd, "wb");
  if (file_ == nullptr) {
    const int error = errno;
    close(fd);
    unlink(tempPath_.c_str());
    tempPath_.clear();
    error_ = Describe("cannot write", path_, error);
    errno = error;
    return false;
  }
  return true;
}

void LB_AtomicFile::Write(const void* data, std::size_t size) {
  contents_.append(static_cast<const char*>(data), size);
}

// Writes the contents into the temporary file and puts it in place; errno
// tells why when it fails.
bool LB_AtomicFile::WriteOut() {
  // Each step runs only after the previous one succeeded. fclose runs even after a failure so the
  // stream is released, and its errno is used only when nothing failed earlier.
  bool ok = std::fwrite(contents_.data(), 1, contents_.size(), file_) == contents_.size();
  ok = ok && std::fflush(file_) == 0 && (!options_.sync || fsync(fileno(file_)) == 0);
  int error = errno;
  if (std::fclose(file_) != 0 && ok) {
    ok = false;
    error = errno;
  }
  file_ = nullptr;
  if (!ok) {
    error_ = Describe("cannot write", path_, error);
    errno = error;
    return false;
  }
  if (std::rename(tempPath_.c_str(), path_.c_str()) != 0) {
    error = errno;
    error_ = Describe("cannot replace", path_, error);
    errno = error;
    return false;
  }
  // Cleared so Discard no longer unlinks a path that now names the target.
  tempPath_.clear();
  return true;
}

// Fails unless Open succeeded. contents_ is kept until success so that each retry can write the
// whole buffer again into a new temporary.
bool LB_AtomicFile::Commit() {
  if (file_ == nullptr) return false;
  while (!WriteOut()) {
    const int error = errno;
    Discard();
    if (!options_.retry || !options_.retry(error)) return false;
    while (!CreateTemporary()) {
      if (!options_.retry(errno)) return false;
    }
  }
  contents_.clear();
  return true;
}

void LB_AtomicFile::Discard() {
  if (file_ != nullptr) {
    std::fclose(file_);
    file_ = nullptr;
  }
  if (!tempPath_.empty()) {
    unlink(tempPath_.c_str());
    tempPath_.clear();
  }
}

bool LB_WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error) {
  LB_AtomicFile file(LB_AtomicFile::Options{nullptr, false});
  if (!file.Open(path)) {
    error = file.Error();
    return false;
  }
  file.Write(bytes);
  if (!file.Commit()) {
    error = file.Error();
    return false;
  }
  return true;
}

// Names are collected first and unlinked only after closedir, so the folder does not change while
// readdir walks it. An unreadable folder removes nothing.
int LB_RemoveLeftovers(const std::string& folder) {
  const std::string where = folder.empty() ? "." : folder;
  DIR* directory = opendir(where.c_str());
  if (directory == nullptr) return 0;
  std::vector<std::string> gone;
  while (const dirent* entry = readdir(directory)) {
    const std::string name = entry->d_name;
    const long pid = WriterOf(name);
    if (pid > 0 && !Running(pid)) gone.push_back(name);
  }
  closedir(directory);
  int removed = 0;
  for (const std::string& name : gone) {
    const std::string path = where == "/" ? "/" + name : where + "/" + name;
    struct stat info;
    // Only plain files: a folder or a link of that name is not ours.
    if (lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && unlink(path.c_str()) == 0)
      ++removed;
  }
  return removed;
}

bool LB_IsWriteProtected(const std::string& path) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return false;
  // The mode bits count even for a user whom access() would let through.
  return (info.st_mode & 0222) == 0 || access(path.c_str(), W_OK) != 0;
}
