// Runs the real program on the bundled database, headless, in a scratch
// copy of data/, with a script, a fixed seed and a fixed clock.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/bld_fixture.h"

struct ProgramResult {
  int exitCode = -1;
  std::string out;  // standard output
  std::string err;  // standard error
};

class ProgramRun {
 public:
  ProgramRun();  // copies the data files into a scratch folder

  // Runs `bl BRAINLRK` there with the script; seed and clock as given.
  ProgramResult Run(const std::string& script, unsigned seed = 1,
                    const std::string& time = "2026-03-14 09:05:00");

  const std::string& Folder() const { return dir_.path(); }
  std::string File(const std::string& name) const { return dir_.path() + "/" + name; }
  bool Exists(const std::string& name) const;
  std::vector<std::uint8_t> Read(const std::string& name) const;
  // Tone log lines "tick frequency" of the last run, frequencies only,
  // silence left out.
  std::vector<int> Tones() const;

 private:
  bl_test::TempDir dir_;
};

// Compares the snapshot FILE (written by the script's `snap`) with
// tests/e2e/golden/NAME.png, pixel by pixel. Empty when equal, else what
// differs (the status line's memory figure and clock are not compared);
// with BL_UPDATE_GOLDEN=1 the golden file is written instead.
std::string CompareSnapshot(const std::string& file, const std::string& name);

// Little-endian 16-bit value at OFFSET.
int Signed16(const std::vector<std::uint8_t>& bytes, std::size_t offset);
