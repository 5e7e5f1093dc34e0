#include "tests/e2e/program_run.h"

#include <png.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

namespace {

constexpr const char* DataFiles[] = {"BRAINLRK.BLD", "BRAINLRK.BLI", "BRAINLRK.PCX",
                                     "FONT1.EGA", "ADVELIM.TXT"};

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

constexpr int ClockLeft = 430;
constexpr int ClockTop = 330;

struct Image {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
};

bool LoadPng(const std::string& path, Image& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) return false;
  png.format = PNG_FORMAT_RGB;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.rgb.resize(PNG_IMAGE_SIZE(png));
  const bool ok = png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr) != 0;
  png_image_free(&png);
  return ok;
}

}  // namespace

ProgramRun::ProgramRun() {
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
  std::vector<std::string> env = {
      "BL_PLATFORM=headless",        "BL_SCRIPT=" + File("script.txt"),
      "BL_SEED=" + std::to_string(seed), "BL_TIME=" + time,
      "BL_TONELOG=" + File("tones.log"), "HOME=" + Folder(),
  };
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string program = BL_EXECUTABLE, name = "BRAINLRK";
  std::string outPath = File("stdout.txt"), errPath = File("stderr.txt");
  char* argv[] = {program.data(), name.data(), nullptr};

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addchdir_np(&actions, Folder().c_str());
  pid_t pid = 0;
  ProgramResult result;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data()) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  result.out = Slurp(outPath);
  result.err = Slurp(errPath);
  return result;
}

std::vector<int> ProgramRun::Tones() const {
  std::vector<int> tones;
  std::ifstream in(File("tones.log"));
  long tick = 0;
  int frequency = 0;
  while (in >> tick >> frequency)
    if (frequency) tones.push_back(frequency);
  return tones;
}

std::string CompareSnapshot(const std::string& file, const std::string& name) {
  const std::string golden = std::string(BL_GOLDEN_DIR) + "/" + name + ".png";
  const char* update = std::getenv("BL_UPDATE_GOLDEN");
  if (update && *update == '1') {
    std::filesystem::copy_file(file, golden, std::filesystem::copy_options::overwrite_existing);
    return "";
  }
  Image actual, expected;
  if (!LoadPng(file, actual)) return "no snapshot " + file;
  const std::string kept = name + ".actual.png";
  std::filesystem::copy_file(file, kept, std::filesystem::copy_options::overwrite_existing);
  if (!LoadPng(golden, expected))
    return "no golden image " + golden + " (run with BL_UPDATE_GOLDEN=1 to record it)";
  if (actual.width != expected.width || actual.height != expected.height)
    return "size differs from " + golden;
  int differing = 0, firstX = -1, firstY = -1;
  for (int i = 0; i < actual.width * actual.height; ++i) {
    // The status line's free-memory figure and clock depend on the heap of
    // the run; they are left out.
    if (i % actual.width >= ClockLeft && i / actual.width >= ClockTop) continue;
    if (std::equal(&actual.rgb[3 * i], &actual.rgb[3 * i + 3], &expected.rgb[3 * i])) continue;
    if (differing++ == 0) firstX = i % actual.width, firstY = i / actual.width;
  }
  if (differing == 0) {
    std::filesystem::remove(kept);
    return "";
  }
  return std::to_string(differing) + " pixels differ from " + golden + ", first at " +
         std::to_string(firstX) + "," + std::to_string(firstY) + "; see " + kept;
}

int Signed16(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
  return static_cast<std::int16_t>(bytes.at(offset) | (bytes.at(offset + 1) << 8));
}
