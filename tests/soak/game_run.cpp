/*
 * Runs each session of a soak game as a child process in a scratch folder and collects what it
 * left behind. PrepareGame fills the folder with the data files and one script per session.
 * StartSession may first damage the files a previous session wrote, then forks and execs the
 * program with a built environment and its output redirected to files. The caller waits on the pid
 * and hands the status to FinishSession, which reads those files back. Sessions share the folder,
 * so each one sees what earlier ones saved, and WriteReplay emits a shell script that repeats the
 * same sessions, damage included.
 */
#include "tests/soak/game_run.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

// The process environment, copied selectively by GameEnvironment.
extern char** environ;

namespace soak {
namespace {

// The files a game needs; a settings file is left out so that every game
// starts from the defaults.
constexpr const char* DataFiles[] = {"BRAINLRK.BLD", "BRAINLRK.BLI", "BRAINLRK.PCX", "FONT1.EGA",
                                     "ADVELIM.TXT"};

// A missing file yields an empty string; Damage relies on that to skip files a session never
// wrote.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Compares only the prefix's length, so "BL_SEED=5" matches "BL_".
bool StartsWith(const char* text, const char* prefix) {
  return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// FOLDER/script-2.txt and the like: session numbers count from 1.
std::string SessionFile(const GameSetup& setup, int session, const char* kind, const char* ext) {
  // Session 0 maps to e.g. "script-1.txt", the numbering the replay script uses.
  return setup.folder + "/" + kind + "-" + std::to_string(session + 1) + ext;
}

// The caller's environment without the program's own variables, plus this
// game's. Leak checking is asked for explicitly; it is the default on Linux
// but a caller's ASAN_OPTIONS could have turned it off.
std::vector<std::string> GameEnvironment(const GameSetup& setup, int session) {
  std::vector<std::string> env;
  std::string asan = "detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1",
              ubsan = "print_stacktrace=1:halt_on_error=1";
  for (char** e = environ; *e; ++e) {
    // The caller's BL_ variables and DISPLAY are dropped so they cannot override or alter the
    // headless run set up below.
    if (StartsWith(*e, "BL_") || StartsWith(*e, "DISPLAY=")) continue;
    if (StartsWith(*e, "ASAN_OPTIONS=")) {
      // 13 is the length of "ASAN_OPTIONS="; the caller's own options are kept, placed in front of
      // the fixed ones.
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
  env.push_back("BL_SCRIPT=" + SessionFile(setup, session, "script", ".txt"));
  env.push_back("BL_SEED=" + std::to_string(setup.seed));
  env.push_back("BL_TIME=" + setup.clock);
  env.push_back("BL_TONELOG=" + SessionFile(setup, session, "tones", ".log"));
  // A heap of 0 sets no variable at all.
  if (setup.heap > 0) env.push_back("BL_HEAP=" + std::to_string(setup.heap));
  return env;
}

// The files the game writes and a later session reads.
constexpr const char* WrittenFiles[] = {"BRAINLRK.SAV", "BRAINLRK.BLC"};

void Damage(const GameSetup& setup, int session) {
  namespace fs = std::filesystem;
  // std::mt19937's sequence is fixed by the standard: the same damage on
  // every machine.
  std::mt19937 random(setup.seed * 31u + static_cast<unsigned>(session));
  for (const char* name : WrittenFiles) {
    const std::string path = setup.folder + "/" + name;
    std::string bytes = Slurp(path);
    // Each file is left alone one time in three; otherwise it is cut short one time in four, else
    // 1 to 8 of its bytes are overwritten.
    if (bytes.empty() || random() % 3 == 0) continue;  // this one survives
    if (random() % 4 == 0) {
      // The size is nonzero here, so the new length is from 0 up to one byte short.
      bytes.resize(random() % bytes.size());
    } else {
      // Mostly within the headers, where the counts and indices are.
      const std::size_t span =
          random() % 2 ? std::min<std::size_t>(bytes.size(), 200) : bytes.size();
      for (int n = 1 + static_cast<int>(random() % 8); n > 0; --n) {
        const std::size_t at = random() % span;
        bytes[at] = static_cast<char>(random() % 256);
      }
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    std::error_code ignored;
    // Kept for WriteReplay; a failed copy is ignored and only costs the replay.
    fs::copy_file(path, path + ".session-" + std::to_string(session + 1),
                  fs::copy_options::overwrite_existing, ignored);
  }
}

}  // namespace

bool PrepareGame(const GameSetup& setup) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::remove_all(setup.folder, error);
  // On success this clears any error left by remove_all, so only a failure to create the folder
  // ends the preparation.
  fs::create_directories(setup.folder, error);
  if (error) return false;
  for (const char* name : DataFiles) {
    if (std::find(setup.leftOut.begin(), setup.leftOut.end(), name) != setup.leftOut.end())
      continue;
    fs::copy_file(setup.data + "/" + name, setup.folder + "/" + name, error);
    if (error) return false;
  }
  // Script i goes to script-(i+1).txt, the path GameEnvironment passes as BL_SCRIPT.
  for (std::size_t i = 0; i < setup.scripts.size(); ++i) {
    std::ofstream script(SessionFile(setup, static_cast<int>(i), "script", ".txt"),
                         std::ios::binary);
    script << setup.scripts[i];
    if (!script) return false;
  }
  return true;
}

pid_t StartSession(const GameSetup& setup, int session) {
  // The first session never finds damage.
  if (session > 0 && setup.damageBetweenSessions) Damage(setup, session);
  // Everything the child needs is prepared before fork.
  std::vector<std::string> env = GameEnvironment(setup, session);
  std::vector<char*> envp;
  // These pointers refer into env and args, which stay alive in this frame until execve.
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> args = {setup.program};
  args.insert(args.end(), setup.switches.begin(), setup.switches.end());
  args.push_back("BRAINLRK");
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const std::string outPath = SessionFile(setup, session, "stdout", ".txt");
  const std::string errPath = SessionFile(setup, session, "stderr", ".txt");

  const pid_t pid = fork();
  // The parent returns here with the child's pid, or -1 if fork failed.
  if (pid != 0) return pid;
  const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int in = open("/dev/null", O_RDONLY);
  // 126 and 127 tell a failed setup apart from a failed execve in the exit code FinishSession
  // reports.
  if (out < 0 || err < 0 || in < 0 || chdir(setup.folder.c_str()) != 0) _exit(126);
  dup2(in, 0);
  dup2(out, 1);
  dup2(err, 2);
  // A program that spins instead of waiting never reaches the script's end;
  // the CPU limit ends it with SIGXCPU rather than letting the soak hang.
  const rlim_t seconds = static_cast<rlim_t>(setup.cpuSeconds);
  // At the soft limit the child gets SIGXCPU; the hard limit five seconds later kills it outright.
  const rlimit limit{seconds, seconds + 5};
  setrlimit(RLIMIT_CPU, &limit);
  execve(setup.program.c_str(), argv.data(), envp.data());
  _exit(127);
}

GameResult FinishSession(const GameSetup& setup, int session, int waitStatus) {
  GameResult result;
  // A child killed by signal 9 reports 137.
  result.exitCode = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
  result.out = Slurp(SessionFile(setup, session, "stdout", ".txt"));
  result.err = Slurp(SessionFile(setup, session, "stderr", ".txt"));
  result.toneLog = Slurp(SessionFile(setup, session, "tones", ".log"));
  // Only tells that the file exists, which may be from an earlier session.
  result.savedGame = std::filesystem::exists(setup.folder + "/BRAINLRK.SAV");
  result.settings = Slurp(setup.folder + "/BRAINLRK.BLC");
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
  out << " \"$dir\" && cd \"$dir\" || exit 1\n";
  for (const std::string& name : setup.leftOut) out << "rm -f " << name << "\n";
  std::string switches;
  for (const std::string& option : setup.switches) switches += "'" + option + "' ";
  // Before each session, the damaged copies kept for that session, if any, replace the files the
  // previous one wrote.
  for (std::size_t i = 1; i <= setup.scripts.size(); ++i) {
    for (const char* name : WrittenFiles) {
      const std::string damaged = std::string(name) + ".session-" + std::to_string(i);
      out << "[ -f \"$here/" << damaged << "\" ] && cp \"$here/" << damaged << "\" " << name
          << "\n";
    }
    out << (setup.heap > 0 ? "BL_HEAP=" + std::to_string(setup.heap) + " " : std::string())
        << "BL_PLATFORM=headless BL_SCRIPT=\"$here/script-" << i << ".txt\" BL_SEED=" << setup.seed
        << " BL_TIME='" << setup.clock << "' '" << setup.program << "' " << switches
        << "BRAINLRK || "
        << "{ echo \"session " << i << ": exit code $? (game folder $dir)\"; exit 1; }\n";
  }
  out << "echo \"all sessions ended normally (game folder $dir)\"\n";
  out.close();
  // Adds owner execute so the script can be run directly.
  std::filesystem::permissions(path, std::filesystem::perms::owner_exec,
                               std::filesystem::perm_options::add);
}

}  // namespace soak
