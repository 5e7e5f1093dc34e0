#include "game/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace {

// The mode a newly created file would get, or the old file's mode.
mode_t TargetMode(const std::string& path) {
  struct stat info;
  if (stat(path.c_str(), &info) == 0) return info.st_mode & 07777;
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

AtomicFile::~AtomicFile() { Discard(); }

bool AtomicFile::Open(const std::string& path) {
  Discard();
  path_ = path;
  std::vector<char> name(path.begin(), path.end());
  const char suffix[] = ".XXXXXX";
  name.insert(name.end(), suffix, suffix + sizeof suffix);  // with the zero
  const int fd = mkstemp(name.data());
  if (fd < 0) return false;
  tempPath_ = name.data();
  fchmod(fd, TargetMode(path));
  file_ = fdopen(fd, "wb");
  if (file_ == nullptr) {
    close(fd);
    unlink(tempPath_.c_str());
    tempPath_.clear();
    return false;
  }
  failed_ = false;
  return true;
}

void AtomicFile::Write(const void* data, std::size_t size) {
  if (file_ == nullptr || failed_) return;
  if (std::fwrite(data, 1, size, file_) != size) failed_ = true;
}

bool AtomicFile::Commit() {
  if (file_ == nullptr) return false;
  if (std::fflush(file_) != 0 || fsync(fileno(file_)) != 0) failed_ = true;
  if (std::fclose(file_) != 0) failed_ = true;
  file_ = nullptr;
  if (failed_ || std::rename(tempPath_.c_str(), path_.c_str()) != 0) {
    Discard();
    return false;
  }
  tempPath_.clear();
  return true;
}

void AtomicFile::Discard() {
  if (file_ != nullptr) {
    std::fclose(file_);
    file_ = nullptr;
  }
  if (!tempPath_.empty()) {
    unlink(tempPath_.c_str());
    tempPath_.clear();
  }
}

bool IsWriteProtected(const std::string& path) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return false;
  // The mode bits count even for a user whom access() would let through.
  return (info.st_mode & 0222) == 0 || access(path.c_str(), W_OK) != 0;
}
