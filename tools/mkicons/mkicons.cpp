// mkicons: turns text pixel-art icons into a .BLI icon file.
//   mkicons SOURCE.txt OUTPUT.BLI [--preview PREVIEW.ppm] [--app-icon NAME DIR]
//           [--web-icon NAME SIZE OUT.png]...
// --app-icon also writes one icon as the program's desktop icon: PNGs of
// 16, 32, 48, 64, 128 and 256 pixels (DIR/brainlark-SIZE.png), each pixel
// enlarged by a whole number, the background transparent; and the same
// drawing as a table for the window's own icon (DIR/brainlark-icon.inc).
// --web-icon writes one icon as the browser game's home-screen icon: a
// SIZE x SIZE PNG on the game's blue, the drawing enlarged by whole pixels
// to about five sixths of it, so that the shapes phones cut icons to leave
// it whole.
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
#include <png.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "lib/narrow.h"

namespace {

constexpr int IconSize = 16;
constexpr int MaxIconsInFile = 95;

struct Icon {
  std::string name;
  std::array<std::uint8_t, IconSize * IconSize> pixels{};
  std::array<bool, IconSize * IconSize> background{};  // drawn as '.'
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
        const int colour = ColourOf(text[LB_Index(x)]);
        if (colour < 0)
          return Fail(path, lineNo, std::string("unknown colour '") + text[LB_Index(x)] + "'");
        current->pixels[LB_Index(row * IconSize + x)] = static_cast<std::uint8_t>(colour);
        current->background[LB_Index(row * IconSize + x)] = text[LB_Index(x)] == '.';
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
          if (icon.pixels[LB_Index(y * IconSize + half * 8 + bit)] & (1 << plane))
            byte |= 0x80 >> bit;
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

// The default palette in 8-bit red, green, blue.
constexpr std::uint8_t Rgb[16][3] = {
    {0, 0, 0},     {0, 0, 170},     {0, 170, 0},    {0, 170, 170},  {170, 0, 0},   {170, 0, 170},
    {170, 85, 0},  {170, 170, 170}, {85, 85, 85},   {85, 85, 255},  {85, 255, 85}, {85, 255, 255},
    {255, 85, 85}, {255, 85, 255},  {255, 255, 85}, {255, 255, 255}};

// All icons side by side, eight to a row, each magnified four times.
bool WritePreview(const std::string& path, const std::vector<Icon>& icons) {
  constexpr int scale = 4, cell = IconSize * scale + 8, perRow = 8;
  const int rows = (static_cast<int>(icons.size()) + perRow - 1) / perRow;
  const int width = perRow * cell, height = rows * cell;
  std::vector<std::uint8_t> image(LB_Index(width * height * 3), 40);
  for (std::size_t i = 0; i < icons.size(); ++i) {
    const int ox = static_cast<int>(i % perRow) * cell + 4,
              oy = static_cast<int>(i / perRow) * cell + 4;
    for (int y = 0; y < IconSize * scale; ++y)
      for (int x = 0; x < IconSize * scale; ++x) {
        const std::uint8_t* c = Rgb[icons[i].pixels[LB_Index((y / scale) * IconSize + x / scale)]];
        std::memcpy(&image[LB_Index(((oy + y) * width + ox + x) * 3)], c, 3);
      }
  }
  std::ofstream file(path, std::ios::binary);
  file << "P6\n" << width << " " << height << "\n255\n";
  file.write(reinterpret_cast<const char*>(image.data()),
             static_cast<std::streamsize>(image.size()));
  return static_cast<bool>(file);
}

const Icon* FindIcon(const std::vector<Icon>& icons, const std::string& name) {
  for (const Icon& i : icons)
    if (i.name == name) return &i;
  std::cerr << "mkicons: no icon named " << name << "\n";
  return nullptr;
}

bool WritePng(const std::string& path, int size, const std::vector<std::uint8_t>& image);

// One icon as an RGBA PNG, `scale` times enlarged; the background (the
// '.' pixels) transparent.
bool WriteIconPng(const std::string& path, const Icon* icon, int scale) {
  const int size = IconSize * scale;
  std::vector<std::uint8_t> image(LB_Index(size) * LB_Index(size) * 4, 0);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const std::size_t at = LB_Index((y / scale) * IconSize + x / scale);
      std::uint8_t* px = &image[LB_Index((y * size + x) * 4)];
      std::memcpy(px, Rgb[icon->pixels[at]], 3);
      px[3] = icon->background[at] ? 0 : 255;
    }
  return WritePng(path, size, image);
}

// The drawing as 0xAARRGGBB values, 16 rows of 16, for the program to build
// its window icon from without reading a file.
bool WriteIconTable(const std::string& path, const Icon* icon) {
  std::ofstream out(path);
  out << "// Generated by mkicons from tools/mkicons/icons.txt (icon \"" << icon->name
      << "\"): 16 rows of 16 0xAARRGGBB pixels.\n";
  for (int y = 0; y < IconSize; ++y) {
    for (int x = 0; x < IconSize; ++x) {
      const std::size_t at = LB_Index(y * IconSize + x);
      const std::uint8_t* c = Rgb[icon->pixels[at]];
      char value[16];
      std::snprintf(value, sizeof value, "0x%02X%02X%02X%02X,", icon->background[at] ? 0 : 255,
                    c[0], c[1], c[2]);
      out << value << (x + 1 < IconSize ? " " : "\n");
    }
  }
  return static_cast<bool>(out);
}

bool WriteAppIcon(const std::string& dir, const std::vector<Icon>& icons, const std::string& name) {
  const Icon* icon = FindIcon(icons, name);
  if (!icon) return false;
  for (int scale : {1, 2, 3, 4, 8, 16}) {
    if (!WriteIconPng(dir + "/brainlark-" + std::to_string(IconSize * scale) + ".png", icon, scale))
      return false;
  }
  return WriteIconTable(dir + "/brainlark-icon.inc", icon);
}

bool WriteWebIcon(const std::string& path, const std::vector<Icon>& icons, const std::string& name,
                  int size) {
  const Icon* icon = FindIcon(icons, name);
  if (!icon) return false;
  const int scale = std::max(1, size * 5 / 6 / IconSize), margin = (size - IconSize * scale) / 2;
  constexpr std::uint8_t Blue[3] = {0x00, 0x00, 0xAA};
  std::vector<std::uint8_t> image(LB_Index(size) * LB_Index(size) * 4, 0);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      std::uint8_t* px = &image[LB_Index((y * size + x) * 4)];
      const int ix = (x - margin) / scale, iy = (y - margin) / scale;
      const bool inside = x >= margin && y >= margin && ix < IconSize && iy < IconSize;
      const int at = iy * IconSize + ix;
      std::memcpy(
          px, inside && !icon->background[LB_Index(at)] ? Rgb[icon->pixels[LB_Index(at)]] : Blue,
          3);
      px[3] = 255;
    }
  return WritePng(path, size, image);
}

// Written with a fixed zlib level and no time stamp, so the same drawing
// always gives the same bytes.
bool WritePng(const std::string& path, int size, const std::vector<std::uint8_t>& image) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool ok = png && info && !setjmp(png_jmpbuf(png));
  if (ok) {
    png_init_io(png, file);
    png_set_compression_level(png, 9);
    const auto side = LB_Narrow<png_uint_32>(size);
    png_set_IHDR(png, info, side, side, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < size; ++y) png_write_row(png, &image[LB_Index(y * size * 4)]);
    png_write_end(png, nullptr);
  }
  png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
  return std::fclose(file) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  std::string preview, appIconName, appIcon;
  struct WebIcon {
    std::string name;
    int size;
    std::string path;
  };
  std::vector<WebIcon> webIcons;
  bool usage = argc < 3;
  for (int i = 3; i < argc && !usage; ++i) {
    if (std::strcmp(argv[i], "--preview") == 0 && i + 1 < argc) {
      preview = argv[++i];
    } else if (std::strcmp(argv[i], "--app-icon") == 0 && i + 2 < argc) {
      appIconName = argv[++i];
      appIcon = argv[++i];
    } else if (std::strcmp(argv[i], "--web-icon") == 0 && i + 3 < argc &&
               std::atoi(argv[i + 2]) >= IconSize) {
      webIcons.push_back({argv[i + 1], std::atoi(argv[i + 2]), argv[i + 3]});
      i += 3;
    } else {
      usage = true;
    }
  }
  if (usage) {
    std::cerr
        << "usage: mkicons SOURCE.txt OUTPUT.BLI [--preview PREVIEW.ppm] [--app-icon NAME DIR]"
           " [--web-icon NAME SIZE OUT.png]...\n";
    return 2;
  }
  std::vector<Icon> icons;
  if (!ReadIconSource(argv[1], icons)) return 1;
  if (!WriteBli(argv[2], icons)) {
    std::cerr << "mkicons: couldn't write " << argv[2] << "\n";
    return 1;
  }
  if (!preview.empty() && !WritePreview(preview, icons)) {
    std::cerr << "mkicons: couldn't write " << preview << "\n";
    return 1;
  }
  if (!appIcon.empty() && !WriteAppIcon(appIcon, icons, appIconName)) {
    std::cerr << "mkicons: couldn't write " << appIcon << "\n";
    return 1;
  }
  for (const WebIcon& web : webIcons) {
    if (!WriteWebIcon(web.path, icons, web.name, web.size)) {
      std::cerr << "mkicons: couldn't write " << web.path << "\n";
      return 1;
    }
  }
  std::cout << icons.size() << " icons\n";
  return 0;
}
