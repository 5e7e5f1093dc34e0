#include "tests/sdl_game/x_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace xsession {
namespace {

constexpr const char* DataFiles[] = {"BRAINLRK.BLD", "BRAINLRK.BLI", "BRAINLRK.PCX", "FONT1.EGA",
                                     "ADVELIM.TXT"};

bool StartsWith(const char* text, const char* prefix) {
  return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

int Shell(const std::string& command) { return std::system(command.c_str()); }

// A child starts with the signals the game blocks for its signal thread
// blocked too, and keeps them blocked across exec: an Xvfb would then ignore
// the SIGTERM that ends it. Every child we start takes signals again.
void UnblockSignals() {
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
}

}  // namespace

bool ToolsPresent() {
  return Shell("command -v Xvfb >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1") == 0;
}

// ---- the display ----

// Xvfb gets a moment to end, then is killed: a hung server must not hang
// the test that started it.
VirtualDisplay::~VirtualDisplay() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  for (int i = 0; i < 100; ++i) {
    if (waitpid(pid_, nullptr, WNOHANG) == pid_) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
}

bool VirtualDisplay::Start() {
  int fds[2];
  if (pipe(fds) != 0) return false;
  pid_ = fork();
  if (pid_ == 0) {
    UnblockSignals();
    close(fds[0]);
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, 1);
    dup2(quiet, 2);
    const std::string fd = std::to_string(fds[1]);
    // -noreset: an X server resets when its last client leaves, and a window
    // opened again at that moment finds no display.
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen_.c_str(), "-nolisten",
           "tcp", "-noreset", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  if (pid_ < 0) {
    close(fds[0]);
    return false;
  }
  // Xvfb writes its display number once it accepts connections.
  std::string number;
  pollfd ready{fds[0], POLLIN, 0};
  while (number.find('\n') == std::string::npos && poll(&ready, 1, 15000) > 0) {
    char buffer[16];
    const ssize_t got = read(fds[0], buffer, sizeof buffer);
    if (got <= 0) break;
    number.append(buffer, static_cast<std::size_t>(got));
  }
  close(fds[0]);
  if (number.empty() || number.find('\n') == std::string::npos) return false;
  name_ = ":" + number.substr(0, number.find('\n'));
  return true;
}

WindowManager::~WindowManager() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
}

bool WindowManager::Start(const std::string& display) {
  if (Shell("command -v openbox >/dev/null 2>&1") != 0) return false;
  pid_ = fork();
  if (pid_ == 0) {
    UnblockSignals();
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, 1);
    dup2(quiet, 2);
    setenv("DISPLAY", display.c_str(), 1);
    execlp("openbox", "openbox", static_cast<char*>(nullptr));
    _exit(127);
  }
  if (pid_ < 0) return false;
  // Running once it has claimed the screen: it then names its check window.
  for (int i = 0; i < 100; ++i) {
    if (Shell("DISPLAY=" + display +
              " xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window") == 0)
      return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

// ---- the program ----

Game::Game(const std::string& program, const std::string& data, const std::string& folder)
    : program_(std::filesystem::absolute(program).string()), data_(data), folder_(folder) {}

Game::~Game() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

bool Game::Start(const std::string& display, unsigned seed, bool fresh) {
  namespace fs = std::filesystem;
  display_ = display;
  std::error_code error;
  if (fresh) {
    fs::remove_all(folder_, error);
    fs::create_directories(folder_, error);
    if (!prefs_.empty()) {
      fs::create_directories(folder_ + "/config/brainlark", error);
      std::ofstream(folder_ + "/config/brainlark/platform.ini") << prefs_;
    }
    for (const char* name : DataFiles)
      fs::copy_file(data_ + "/" + name, folder_ + "/" + name, error);
    if (error) return false;
  }

  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (!StartsWith(*e, "BL_") && !StartsWith(*e, "DISPLAY=") && !StartsWith(*e, "HOME=") &&
        !StartsWith(*e, "WAYLAND_DISPLAY=") && !StartsWith(*e, "XDG_CONFIG_HOME=") &&
        !StartsWith(*e, "XDG_PICTURES_DIR=") && !StartsWith(*e, "SDL_") &&
        !StartsWith(*e, "ASAN_OPTIONS="))
      env.emplace_back(*e);
  if (!display.empty()) env.push_back("DISPLAY=" + display);
  env.push_back("BL_PLATFORM=sdl");
  env.push_back("BL_SEED=" + std::to_string(seed));
  env.push_back("HOME=" + folder_);
  env.push_back("XDG_CONFIG_HOME=" + folder_ + "/config");
  env.push_back("SDL_AUDIODRIVER=dummy");
  // In a sanitizer build: the X and SDL libraries keep blocks to the end,
  // which would be reported as leaks here; the soak run checks the game's
  // own leaks on the headless backend.
  env.push_back("ASAN_OPTIONS=detect_leaks=0");
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string name = "BRAINLRK";
  char* argv[] = {program_.data(), name.data(), nullptr};
  const std::string output = folder_ + "/output.txt";

  pid_ = fork();
  if (pid_ != 0) return pid_ > 0;
  UnblockSignals();
  const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int in = open("/dev/null", O_RDONLY);
  if (out < 0 || in < 0 || chdir(folder_.c_str()) != 0) _exit(126);
  dup2(in, 0);
  dup2(out, 1);
  dup2(out, 2);
  execve(program_.c_str(), argv, envp.data());
  _exit(127);
}

bool Game::FocusWindow(std::chrono::seconds limit) {
  const std::string search = "DISPLAY=" + display_ + " timeout " + std::to_string(limit.count()) +
                             " xdotool search --sync --name '^Brainlark$' ";
  // A window manager gives the focus to the window it activates; without
  // one the focus is set directly.
  return Shell(search + "windowactivate --sync >/dev/null 2>&1") == 0 ||
         Shell(search + "windowfocus --sync >/dev/null 2>&1") == 0;
}

int Game::WaitForExit(std::chrono::seconds limit) {
  if (pid_ <= 0) return -1;
  const auto giveUp = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (waitpid(pid_, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > giveUp) return -1;  // the destructor kills it
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

bool Game::Signal(int signal) const { return pid_ > 0 && kill(pid_, signal) == 0; }

long Game::ResidentKb() const {
  std::ifstream in("/proc/" + std::to_string(pid_) + "/status");
  std::string key;
  long kb = 0;
  while (in >> key) {
    if (key == "VmRSS:" && in >> kb) return kb;
  }
  return 0;
}

double Game::CpuSeconds() const {
  std::ifstream in("/proc/" + std::to_string(pid_) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t name_end = stat.rfind(')');
  if (name_end == std::string::npos) return 0;
  // After the name come the fields from 3 (state) on; utime and stime are
  // fields 14 and 15, in clock ticks.
  std::istringstream fields(stat.substr(name_end + 1));
  std::string field;
  for (int i = 3; i < 14; ++i) fields >> field;
  long long user = 0, system = 0;
  fields >> user >> system;
  return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

long Game::WakeUps() const {
  long total = 0;
  std::error_code error;
  for (const auto& task :
       std::filesystem::directory_iterator("/proc/" + std::to_string(pid_) + "/task", error)) {
    std::ifstream in(task.path() / "status");
    std::string key;
    long value = 0;
    while (in >> key) {
      if (key == "voluntary_ctxt_switches:" && in >> value) total += value;
    }
  }
  return total;
}

std::string Game::Output() const {
  std::ifstream in(folder_ + "/output.txt");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool Xdotool(const std::string& display, const std::string& args,
             std::chrono::milliseconds settle) {
  const bool ok =
      Shell("DISPLAY=" + display + " timeout 20 xdotool " + args + " >/dev/null 2>&1") == 0;
  std::this_thread::sleep_for(settle);
  return ok;
}

std::string XdotoolOutput(const std::string& display, const std::string& args) {
  std::string output;
  if (std::FILE* pipe = popen(
          ("DISPLAY=" + display + " timeout 20 xdotool " + args + " 2>/dev/null").c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    pclose(pipe);
  }
  return output;
}

}  // namespace xsession
