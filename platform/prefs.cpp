/*
 * Reads and writes the platform's key=value preferences file. PL_PrefsPath picks its place from
 * environment variables, PL_LoadPrefs reads the whole file and hands the text to PL_ParsePrefs,
 * and PL_SavePrefs writes the text PL_FormatPrefs builds. Parsing starts from the PL_Prefs
 * defaults and overwrites a field only when its key is known and its value passes a range or word
 * check. Formatting uses the same keys and words, so values within those ranges read back
 * unchanged.
 */
#include "platform/prefs.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// The whole string must be a base-10 number in range: "12x" fails the end check, and "300" for
// window_width fails the 320 minimum, so the field keeps its earlier value.
bool ToInt(const std::string& s, int low, int high, int* out) {
  // Without this, strtol reads "" as 0, and "volume=" would set the volume to 0.
  if (s.empty()) return false;
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  if (*end != '\0' || v < low || v > high) return false;
  *out = static_cast<int>(v);
  return true;
}

// A line of blanks only gives "", which the parser then skips.
std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  const auto e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

}  // namespace

PL_Prefs PL_ParsePrefs(const std::string& text) {
  PL_Prefs p;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    line = Trim(line);
    if (line.empty() || line[0] == '#') continue;
    const auto eq = line.find('=');
    // Only the first '=' splits the line, so a value may itself contain '='.
    if (eq == std::string::npos) continue;
    const std::string key = Trim(line.substr(0, eq));
    const std::string value = Trim(line.substr(eq + 1));
    int n = 0;
    // A key given twice ends with its last valid value, since each line overwrites the field.
    if (key == "window_x" && ToInt(value, -100000, 100000, &n))
      p.windowX = n;
    else if (key == "window_y" && ToInt(value, -100000, 100000, &n))
      p.windowY = n;
    else if (key == "window_width" && ToInt(value, 320, 100000, &n))
      p.windowWidth = n;
    else if (key == "window_height" && ToInt(value, 240, 100000, &n))
      p.windowHeight = n;
    else if (key == "fullscreen" && ToInt(value, 0, 1, &n))
      p.fullscreen = n == 1;
    else if (key == "scaling" && (value == "sharp" || value == "smooth"))
      p.sharp = value == "sharp";
    else if (key == "renderer" && (value == "surface" || value == "opengl"))
      p.opengl = value == "opengl";
    else if (key == "volume" && ToInt(value, 0, 100, &n))
      p.volume = n;
  }
  return p;
}

std::string PL_FormatPrefs(const PL_Prefs& p) {
  std::ostringstream out;
  out << "# Brainlark window and sound preferences\n"
      << "window_x=" << p.windowX << "\n"
      << "window_y=" << p.windowY << "\n"
      << "window_width=" << p.windowWidth << "\n"
      << "window_height=" << p.windowHeight << "\n"
      << "fullscreen=" << (p.fullscreen ? 1 : 0) << "\n"
      << "# smooth: sharp pixels scaled smoothly to the window; sharp: square pixels only\n"
      << "scaling=" << (p.sharp ? "sharp" : "smooth") << "\n"
      << "# surface: drawn by the program itself; opengl: through the graphics driver\n"
      << "renderer=" << (p.opengl ? "opengl" : "surface") << "\n"
      << "# speaker volume, 0 to 100\n"
      << "volume=" << p.volume << "\n";
  return out.str();
}

std::string PL_PrefsPath() {
  std::filesystem::path base;
  // An empty variable counts as unset. APPDATA is used as it is, while HOME gets ".config" added.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
    base = xdg;
  } else if (const char* appdata = std::getenv("APPDATA"); appdata && *appdata) {
    base = appdata;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::filesystem::path(home) / ".config";
  } else {
    // An empty path makes loading give the defaults and saving return false.
    return "";
  }
  return (base / "brainlark" / "platform.ini").string();
}

PL_Prefs PL_LoadPrefs(const std::string& path) {
  if (path.empty()) return PL_Prefs{};
  std::ifstream in(path);
  if (!in) return PL_Prefs{};
  std::ostringstream text;
  text << in.rdbuf();
  return PL_ParsePrefs(text.str());
}

bool PL_SavePrefs(const std::string& path, const PL_Prefs& prefs) {
  if (path.empty()) return false;
  std::error_code ec;
  // Any error here is ignored; it shows up when the file fails to open below.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  std::ofstream out(path, std::ios::trunc);
  if (!out) return false;
  out << PL_FormatPrefs(prefs);
  return static_cast<bool>(out);
}
