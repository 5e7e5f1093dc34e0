// mkicons: turns text pixel-art icons into a .BLI icon file.
//   mkicons SOURCE.txt OUTPUT.BLI [--preview PREVIEW.ppm]
//
// The source holds blocks of the form
//   icon NAME
//   16 lines of 16 characters, one colour per character
// Lines starting with '#' and empty lines between blocks are ignored. The
// colour letters are the default palette's:
//   k black  b blue  g green  c cyan  r red  m magenta  n brown  l light grey
//   d dark grey  B light blue  G light green  C light cyan  R light red
//   M light magenta  y yellow  w white  . background (light grey, the colour
//   of the title strip the question window draws icons on)
// The output is a 16-bit little-endian count followed by each icon's four
// bit planes of 16 rows of 2 bytes, plane 0 first.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr int IconSize = 16;
constexpr int MaxIconsInFile = 95;

struct Icon {
  std::string name;
  std::array<std::uint8_t, IconSize * IconSize> pixels{};
};

int ColourOf(char c) {
  static const char letters[] = "kbgcrmnldBGCRMyw";
  if (c == '.') return 7;
  const char* p = std::strchr(letters, c);
  return (p && c) ? static_cast<int>(p - letters) : -1;
}

bool Fail(const std::string& file, int line, const std::string& what) {
  std::cerr << file << ":" << line << ": " << what << "\n";
  return false;
}

bool ReadIconSource(const std::string& path, std::vector<Icon>& icons) {
  std::ifstream in(path);
  if (!in) return Fail(path, 0, "couldn't open");
  std::string text;
  int lineNo = 0;
  Icon* current = nullptr;
  int row = 0;
  while (std::getline(in, text)) {
    ++lineNo;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    if (current && row < IconSize) {
      if (text.size() != IconSize) return Fail(path, lineNo, "an icon row must have 16 characters");
      for (int x = 0; x < IconSize; ++x) {
        const int colour = ColourOf(text[x]);
        if (colour < 0) return Fail(path, lineNo, std::string("unknown colour '") + text[x] + "'");
        current->pixels[row * IconSize + x] = static_cast<std::uint8_t>(colour);
      }
      ++row;
      continue;
    }
    if (text.empty() || text[0] == '#') continue;
    if (text.rfind("icon ", 0) != 0) return Fail(path, lineNo, "expected \"icon NAME\"");
    for (const Icon& icon : icons)
      if (icon.name == text.substr(5)) return Fail(path, lineNo, "duplicate icon name");
    icons.push_back(Icon{text.substr(5), {}});
    current = &icons.back();
    row = 0;
  }
  if (current && row < IconSize) return Fail(path, lineNo, "icon ends early");
  if (icons.empty() || icons.size() > MaxIconsInFile)
    return Fail(path, lineNo, "an icon file holds 1 to 95 icons");
  return true;
}

void PutPlanes(const Icon& icon, std::vector<std::uint8_t>& out) {
  for (int plane = 0; plane < 4; ++plane)
    for (int y = 0; y < IconSize; ++y)
      for (int half = 0; half < 2; ++half) {
        std::uint8_t byte = 0;
        for (int bit = 0; bit < 8; ++bit)
          if (icon.pixels[y * IconSize + half * 8 + bit] & (1 << plane)) byte |= 0x80 >> bit;
        out.push_back(byte);
      }
}

bool WriteBli(const std::string& path, const std::vector<Icon>& icons) {
  std::vector<std::uint8_t> out;
  out.push_back(static_cast<std::uint8_t>(icons.size() & 0xFF));
  out.push_back(static_cast<std::uint8_t>(icons.size() >> 8));
  for (const Icon& icon : icons) PutPlanes(icon, out);
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  return static_cast<bool>(file);
}

// All icons side by side, eight to a row, each magnified four times.
bool WritePreview(const std::string& path, const std::vector<Icon>& icons) {
  static const std::uint8_t rgb[16][3] = {
      {0, 0, 0},     {0, 0, 170},    {0, 170, 0},    {0, 170, 170}, {170, 0, 0},    {170, 0, 170},
      {170, 85, 0},  {170, 170, 170}, {85, 85, 85},  {85, 85, 255}, {85, 255, 85},  {85, 255, 255},
      {255, 85, 85}, {255, 85, 255}, {255, 255, 85}, {255, 255, 255}};
  constexpr int scale = 4, cell = IconSize * scale + 8, perRow = 8;
  const int rows = (static_cast<int>(icons.size()) + perRow - 1) / perRow;
  const int width = perRow * cell, height = rows * cell;
  std::vector<std::uint8_t> image(width * height * 3, 40);
  for (std::size_t i = 0; i < icons.size(); ++i) {
    const int ox = static_cast<int>(i % perRow) * cell + 4, oy = static_cast<int>(i / perRow) * cell + 4;
    for (int y = 0; y < IconSize * scale; ++y)
      for (int x = 0; x < IconSize * scale; ++x) {
        const std::uint8_t* c = rgb[icons[i].pixels[(y / scale) * IconSize + x / scale]];
        std::memcpy(&image[((oy + y) * width + ox + x) * 3], c, 3);
      }
  }
  std::ofstream file(path, std::ios::binary);
  file << "P6\n" << width << " " << height << "\n255\n";
  file.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
  return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && !(argc == 5 && std::strcmp(argv[3], "--preview") == 0)) {
    std::cerr << "usage: mkicons SOURCE.txt OUTPUT.BLI [--preview PREVIEW.ppm]\n";
    return 2;
  }
  std::vector<Icon> icons;
  if (!ReadIconSource(argv[1], icons)) return 1;
  if (!WriteBli(argv[2], icons)) {
    std::cerr << "mkicons: couldn't write " << argv[2] << "\n";
    return 1;
  }
  if (argc == 5 && !WritePreview(argv[4], icons)) {
    std::cerr << "mkicons: couldn't write " << argv[4] << "\n";
    return 1;
  }
  std::cout << icons.size() << " icons\n";
  return 0;
}
