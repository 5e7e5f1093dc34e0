// Replacing a file whole or not at all: the new contents go to a temporary
// file beside it, which is renamed over the old one only once everything
// is written and flushed. A crash or a full disk leaves the old file.
// A failure the user can mend (a read-only file system, a vanished
// medium) asks Retry or Abort; Retry writes the whole file again.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

class AtomicFile {
 public:
  AtomicFile() = default;
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;
  ~AtomicFile();  // an uncommitted file is thrown away

  // Creates the temporary file for PATH. False when it cannot be created.
  bool Open(const std::string& path);
  // Appends bytes; they reach the disk in Commit.
  void Write(const void* data, std::size_t size);
  // Flushes, syncs and renames over the target. False (and nothing
  // changed) when any step failed.
  bool Commit();

 private:
  bool CreateTemporary();
  bool WriteOut();
  void Discard();

  std::string path_;
  std::string tempPath_;
  std::FILE* file_ = nullptr;
  std::string contents_;
};

// True when PATH exists but may not be written, such as a read-only file.
bool IsWriteProtected(const std::string& path);
