// Helpers shared by the compiler's tests: compile sources written into a
// temporary folder and open the result with the game's reader.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "db/db.h"
#include "lib/exit.h"
#include "tests/support/bld_fixture.h"
#include "tools/bldc/compiler.h"

namespace bldc_test {

inline bl_test::Bytes AsBytes(const std::string& text) {
  return bl_test::Bytes(text.begin(), text.end());
}

// Writes each (file name, content) into DIR and compiles them into DIR/OUT.BLD.
inline bool Compile(const bl_test::TempDir& dir,
                    const std::vector<std::pair<std::string, std::string>>& files,
                    Diagnostics& diags, CompileStats* stats = nullptr, CheckOptions check = {}) {
  CompileRequest request;
  request.output = dir.path() + "/OUT.BLD";
  request.check = std::move(check);
  for (const auto& [name, content] : files)
    request.inputs.push_back(dir.WriteFile(name, AsBytes(content)));
  return CompileFiles(request, diags, stats);
}

// Opens DIR/OUT.BLD with the game's reader for the lifetime of the object.
class OpenDatabase {
 public:
  explicit OpenDatabase(const std::string& baseName) {
    LB_SetExitHandler(LB_ThrowOnExit);
    try {
      DB_OpenDatabase(baseName.c_str());
    } catch (const LB_FatalError& e) {
      ADD_FAILURE() << baseName << ": " << e.message;
      throw;
    }
  }
  ~OpenDatabase() { DB_CloseDatabase(); }
  OpenDatabase(const OpenDatabase&) = delete;
  OpenDatabase& operator=(const OpenDatabase&) = delete;
};

#ifdef BLDC_PATH
// The bldc program run in FOLDER with ARGUMENTS (a shell command line's
// words); its exit code and standard output and error together.
struct BldcRun {
  int exitCode = -1;
  std::string output;
};
inline BldcRun RunBldc(const std::string& folder, const std::string& arguments) {
  const std::string command = "cd '" + folder + "' && " + BLDC_PATH + " " + arguments + " 2>&1";
  BldcRun run;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  return run;
}
#endif

inline std::string Resource(const char* tag) {
  ResourcePtr text(DB_ReadResource(tag));
  return text ? std::string(text.get()) : std::string("<missing>");
}

}  // namespace bldc_test
