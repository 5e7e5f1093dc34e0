#include "game/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "lib/device_error.h"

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
  contents_.clear();
  while (!CreateTemporary()) {
    if (!LB_RetryDeviceError(errno)) return false;
  }
  return true;
}

bool AtomicFile::CreateTemporary() {
  std::vector<char> name(path_.begin(), path_.end());
  const char suffix[] = ".XXXXXX";
  name.insert(name.end(), suffix, suffix + sizeof suffix);  // with the zero
  const int fd = mkstemp(name.data());
  if (fd < 0) return false;
  tempPath_ = name.data();
  fchmod(fd, TargetMode(path_));
  file_ = fdopen(fd, "wb");
  if (file_ == nullptr) {
    const int error = errno;
    close(fd);
    unlink(tempPath_.c_str());
    tempPath_.clear();
    errno = error;
    return false;
  }
  return true;
}

void AtomicFile::Write(const void* data, std::size_t size) {
  contents_.append(static_cast<const char*>(data), size);
}

// Writes the contents into the temporary file and puts it in place; errno
// tells why when it fails.
bool AtomicFile::WriteOut() {
  bool ok = std::fwrite(contents_.data(), 1, contents_.size(), file_) == contents_.size();
  ok = ok && std::fflush(file_) == 0 && fsync(fileno(file_)) == 0;
  const int error = errno;
  ok = std::fclose(file_) == 0 && ok;
  file_ = nullptr;
  if (ok) ok = std::rename(tempPath_.c_str(), path_.c_str()) == 0;
  else errno = error;
  return ok;
}

bool AtomicFile::Commit() {
  if (file_ == nullptr) return false;
  while (!WriteOut()) {
    const int error = errno;
    Discard();
    if (!LB_RetryDeviceError(error)) return false;
    while (!CreateTemporary()) {
      if (!LB_RetryDeviceError(errno)) return false;
    }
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
