/*
 * Runs the built program as a separate process in a scratch folder and collects what it left
 * behind. The constructor copies the program's data files into the folder; Run writes the key
 * script, spawns the program with a fixed environment, waits for it and returns its exit code with
 * the captured stdout and stderr. Exists, Read and Tones then inspect files the run wrote, and
 * CompareSnapshot checks a saved screen against its golden image.
 */
#include "tests/e2e/program_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/golden_image.h"

extern char** environ;

namespace {

constexpr const char* DataFiles[] = {"BRAINLRK.BLD", "BRAINLRK.BLI", "BRAINLRK.PCX", "FONT1.EGA",
                                     "ADVELIM.TXT"};

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

ProgramRun::ProgramRun() {
  // With default options copy_file throws if a data file is missing or its copy already exists.
  for (const char* name : DataFiles)
    std::filesystem::copy_file(std::string(BL_DATA_DIR) + "/" + name, File(name));
}

bool ProgramRun::Exists(const std::string& name) const {
  return std::filesystem::exists(File(name));
}

std::vector<std::uint8_t> ProgramRun::Read(const std::string& name) const {
  const std::string bytes = Slurp(File(name));
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

ProgramResult ProgramRun::Run(const std::string& script, unsigned seed, const std::string& time) {
  {
    std::ofstream out(File("script.txt"));
    out << script;
  }
  // The child gets only these variables, not the test's environment; HOME is the run's own folder.
  std::vector<std::string> env = {
      "BL_PLATFORM=headless", "BL_SCRIPT=" + File("script.txt"), "BL_SEED=" + std::to_string(seed),
      "BL_TIME=" + time,      "BL_TONELOG=" + File("tones.log"), "HOME=" + Folder(),
  };
  std::vector<char*> envp;
  // The pointers point into env's strings, so env must stay alive until posix_spawn has returned.
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string program = BL_EXECUTABLE, name = "BRAINLRK";
  std::string outPath = File("stdout.txt"), errPath = File("stderr.txt");
  char* argv[] = {program.data(), name.data(), nullptr};

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  // The child starts in the run's folder, where the copied data files lie.
  posix_spawn_file_actions_addchdir_np(&actions, Folder().c_str());
  pid_t pid = 0;
  ProgramResult result;
  // If the spawn fails there is no wait, and exitCode keeps the value ProgramResult starts with.
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data()) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    // A signal death follows the shell convention: a crash on signal 11 reports 139.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  // Read even after a failed spawn; a file that was never written gives an empty string.
  result.out = Slurp(outPath);
  result.err = Slurp(errPath);
  return result;
}

std::vector<int> ProgramRun::Tones() const {
  std::vector<int> tones;
  std::ifstream in(File("tones.log"));
  long tick = 0;
  int frequency = 0;
  // Each log entry is a tick and a frequency; reading stops at the first pair that does not parse.
  while (in >> tick >> frequency)
    if (frequency) tones.push_back(frequency);
  return tones;
}

std::string CompareSnapshot(const std::string& file, const std::string& name) {
  // The status line's free-memory figure and clock depend on the heap of the
  // run; they are left out.
  bl_test::GoldenOptions options;
  options.ignoreLeft = 430;
  options.ignoreTop = 330;
  options.keepAs = name + ".actual.png";
  return bl_test::CompareWithGolden(file, std::string(BL_GOLDEN_DIR) + "/" + name + ".png",
                                    options);
}

int Signed16(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
  // Little-endian, signed by the cast: bytes 0xFE, 0xFF give 0xFFFE, which is -2; at() throws when
  // offset + 1 is past the end.
  return static_cast<std::int16_t>(bytes.at(offset) | (bytes.at(offset + 1) << 8));
}
