#include "tests/soak/game_run.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

extern char** environ;

namespace soak {
namespace {

// The files a game needs; a settings file is left out so that every game
// starts from the defaults.
constexpr const char* DataFiles[] = {"BRAINLRK.BLD", "BRAINLRK.BLI", "BRAINLRK.PCX",
                                     "FONT1.EGA", "ADVELIM.TXT"};

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool StartsWith(const char* text, const char* prefix) {
  return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// The caller's environment without the program's own variables, plus this
// game's. Leak checking is asked for explicitly; it is the default on Linux
// but a caller's ASAN_OPTIONS could have turned it off.
std::vector<std::string> GameEnvironment(const GameSetup& setup) {
  std::vector<std::string> env;
  std::string asan = "detect_leaks=1", ubsan = "print_stacktrace=1:halt_on_error=1";
  for (char** e = environ; *e; ++e) {
    if (StartsWith(*e, "BL_") || StartsWith(*e, "DISPLAY=")) continue;
    if (StartsWith(*e, "ASAN_OPTIONS=")) {
      asan = std::string(*e + 13) + ":" + asan;
      continue;
    }
    if (StartsWith(*e, "UBSAN_OPTIONS=")) {
      ubsan = std::string(*e + 14) + ":" + ubsan;
      continue;
    }
    env.emplace_back(*e);
  }
  env.push_back("ASAN_OPTIONS=" + asan);
  env.push_back("UBSAN_OPTIONS=" + ubsan);
  env.push_back("BL_PLATFORM=headless");
  env.push_back("BL_SCRIPT=" + setup.folder + "/script.txt");
  env.push_back("BL_SEED=" + std::to_string(setup.seed));
  env.push_back("BL_TIME=" + setup.clock);
  env.push_back("BL_TONELOG=" + setup.folder + "/tones.log");
  return env;
}

}  // namespace

pid_t StartGame(const GameSetup& setup) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::remove_all(setup.folder, error);
  fs::create_directories(setup.folder, error);
  if (error) return -1;
  for (const char* name : DataFiles) {
    fs::copy_file(setup.data + "/" + name, setup.folder + "/" + name, error);
    if (error) return -1;
  }
  {
    std::ofstream script(setup.folder + "/script.txt", std::ios::binary);
    script << setup.script;
    if (!script) return -1;
  }

  // Everything the child needs is prepared before fork.
  std::vector<std::string> env = GameEnvironment(setup);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string program = setup.program, name = "BRAINLRK";
  char* argv[] = {program.data(), name.data(), nullptr};
  const std::string outPath = setup.folder + "/stdout.txt", errPath = setup.folder + "/stderr.txt";

  const pid_t pid = fork();
  if (pid != 0) return pid;
  const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int in = open("/dev/null", O_RDONLY);
  if (out < 0 || err < 0 || in < 0 || chdir(setup.folder.c_str()) != 0) _exit(126);
  dup2(in, 0);
  dup2(out, 1);
  dup2(err, 2);
  // A program that spins instead of waiting never reaches the script's end;
  // the CPU limit ends it with SIGXCPU rather than letting the soak hang.
  const rlim_t seconds = static_cast<rlim_t>(setup.cpuSeconds);
  const rlimit limit{seconds, seconds + 5};
  setrlimit(RLIMIT_CPU, &limit);
  execve(program.c_str(), argv, envp.data());
  _exit(127);
}

GameResult FinishGame(const GameSetup& setup, int waitStatus) {
  GameResult result;
  result.exitCode = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
  result.out = Slurp(setup.folder + "/stdout.txt");
  result.err = Slurp(setup.folder + "/stderr.txt");
  result.toneLog = Slurp(setup.folder + "/tones.log");
  result.savedGame = std::filesystem::exists(setup.folder + "/BRAINLRK.SAV");
  return result;
}

void WriteReplay(const GameSetup& setup, const std::string& path) {
  std::ofstream out(path);
  out << "#!/bin/sh\n"
      << "# Replays soak game " << setup.seed << " on a fresh copy of the data.\n"
      << "here=$(cd \"$(dirname \"$0\")\" && pwd)\n"
      << "dir=$(mktemp -d)\n"
      << "cd '" << setup.data << "' && cp";
  for (const char* name : DataFiles) out << " " << name;
  out << " \"$dir\" && cd \"$dir\" || exit 1\n"
      << "BL_PLATFORM=headless BL_SCRIPT=\"$here/script.txt\" BL_SEED=" << setup.seed
      << " BL_TIME='" << setup.clock << "' '" << setup.program << "' BRAINLRK\n"
      << "echo \"exit code $? (game folder $dir)\"\n";
  out.close();
  std::filesystem::permissions(path, std::filesystem::perms::owner_exec,
                               std::filesystem::perm_options::add);
}

}  // namespace soak
