// Replacing a file whole or not at all, for the game and the tools alike:
// the new contents go to a temporary file beside the target, which is
// renamed over it only once everything is written. A crash, a kill or a
// full disk leaves the old file (or none) and never a half-written one.
//
// Temporary files are named ".NAME.brainlark-PID-XXXXXX" beside NAME: each
// writer gets its own, so two runs writing into one folder never share one,
// and a run that was killed leaves a name that tells whose it was.
// LB_RemoveLeftovers, called at start-up, removes those of processes that
// are gone.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

// Asked when creating, writing or renaming fails with ERRNOVALUE: true to
// try the whole file again (the game asks Retry or Abort for a device
// error, see lib/device_error.h); false to give up.
using LB_WriteRetry = bool (*)(int errnoValue);

class LB_AtomicFile {
 public:
  struct Options {
    LB_WriteRetry retry = nullptr;  // none: a failure is final
    // Flush to the disk before the rename, so that a power cut leaves the
    // old file or the new one. A tool's output, rebuilt when lost, skips it.
    bool sync = true;
  };

  LB_AtomicFile() = default;
  explicit LB_AtomicFile(Options options) : options_(options) {}
  LB_AtomicFile(const LB_AtomicFile&) = delete;
  LB_AtomicFile& operator=(const LB_AtomicFile&) = delete;
  ~LB_AtomicFile();  // an uncommitted file is thrown away

  // Creates the temporary file for PATH. False (see Error) when it cannot
  // be created: the folder is missing or cannot be written.
  bool Open(const std::string& path);
  // Appends bytes; they reach the disk in Commit.
  void Write(const void* data, std::size_t size);
  void Write(std::string_view bytes) { Write(bytes.data(), bytes.size()); }
  // Writes, flushes and renames over the target. False (and the target
  // untouched) when any step failed.
  bool Commit();
  // Throws the temporary file away; the target stays as it was.
  void Discard();

  const std::string& Path() const { return path_; }
  // Why the last Open or Commit failed ("cannot create a file in /x: ...").
  const std::string& Error() const { return error_; }

 private:
  bool CreateTemporary();
  bool WriteOut();

  Options options_;
  std::string path_;
  std::string tempPath_;
  std::FILE* file_ = nullptr;
  std::string contents_;
  std::string error_;
};

// Writes BYTES to PATH whole or not at all (no retry, no sync). False with
// ERROR saying why.
bool LB_WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error);

// The temporary name a writer of PATH uses, made unique by the caller's
// six-character pattern: ".NAME.brainlark-PID-XXXXXX" beside NAME.
std::string LB_TemporaryPattern(const std::string& path);

// Removes from FOLDER ("" for the current one) the temporary files of
// writers that are no longer running, left behind when a run was killed.
// Returns how many were removed.
int LB_RemoveLeftovers(const std::string& folder);

// True when PATH exists but may not be written, such as a read-only file.
bool LB_IsWriteProtected(const std::string& path);
