/*
 * Creates one temporary directory per process on first use and writes whole files into it. An exit
 * handler deletes the directory and everything in it, and any failure to create the directory or
 * write a file aborts the process.
 */
#include "fuzz/support/scratch.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {
// A plain array, so that it outlives the exit handler that removes it.
char scratchName[] = "/tmp/bl_fuzz_XXXXXX";
}  // namespace

const std::string& FuzzScratchDir() {
  static const std::string dir = [] {
    if (mkdtemp(scratchName) == nullptr) std::abort();
    // Removal errors go into the error_code and are ignored, so cleanup at exit never throws.
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(scratchName, ignored);
    });
    return std::string(scratchName);
  }();
  return dir;
}

void FuzzWriteFile(const std::string& path, const unsigned char* data, std::size_t size) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);
}
