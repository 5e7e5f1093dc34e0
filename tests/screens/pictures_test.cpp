// The picture and icon loaders: header checks, run-length decoding, the
// palette, the memory reserve and the messages a user sees.
#include <unistd.h>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "db/db.h"
#include "gfx/draw.h"
#include "gfx/video.h"
#include "lib/memory.h"
#include "pictures/pictures.h"
#include "tests/screens/screens_fixture.h"
#include "tools/mkpicture/pcx_writer.h"
#include "ui/window.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A 640x350 picture whose pixel colour is (x / 40 + y / 50) % 16.
std::vector<std::uint8_t> Stripes() {
  std::vector<std::uint8_t> pixels(640 * 350);
  for (int y = 0; y < 350; ++y)
    for (int x = 0; x < 640; ++x)
      pixels[y * 640 + x] = static_cast<std::uint8_t>((x / 40 + y / 50) % 16);
  return pixels;
}

// Writes the picture with `WritePcx` to a temporary file named after the process id, then reads
// the bytes back. If the file cannot be opened, the result is empty.
Bytes PcxBytes(const std::vector<std::uint8_t>& pixels,
               const std::array<Rgb, 16>& palette = EgaDefaultPalette) {
  const std::string path = testing::TempDir() + "stripes." + std::to_string(getpid()) + ".pcx";
  EXPECT_TRUE(WritePcx(path, pixels, palette));
  Bytes bytes;
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    for (int c; (c = std::fgetc(f)) != EOF;) bytes.push_back(static_cast<std::uint8_t>(c));
    std::fclose(f);
  }
  return bytes;
}

// Stores a 16-bit value low byte first, as PCX header words are stored.
void PutWord(Bytes& bytes, int offset, int value) {
  bytes[offset] = static_cast<std::uint8_t>(value & 0xFF);
  bytes[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

// Images are planar: four planes, each holding `height` rows of `rowBytes` bytes, with bit 7 as
// the leftmost pixel and plane k giving colour bit k. For x = 41, the byte is 5 and the mask is
// 0x80 >> 1 = 0x40.
int ImagePixel(const DR_Image* image, int x, int y) {
  const int rowBytes = (image->width + 7) / 8;
  int colour = 0;
  for (int plane = 0; plane < 4; ++plane) {
    const std::uint8_t byte = image->planes[(plane * image->height + y) * rowBytes + x / 8];
    if (byte & (0x80 >> (x % 8))) colour |= 1 << plane;
  }
  return colour;
}

// A little-endian two-byte icon count followed by 128 bytes per present icon. The filler changes
// with each byte's index, so every icon's first byte can be predicted.
Bytes IconFile(int count, int iconsPresent) {
  Bytes bytes = {static_cast<std::uint8_t>(count & 0xFF), static_cast<std::uint8_t>(count >> 8)};
  for (int i = 0; i < iconsPresent * 128; ++i)
    bytes.push_back(static_cast<std::uint8_t>(i * 7 + i / 128));
  return bytes;
}

}  // namespace

TEST(EgaColorFromRgb, TwoBitLevelsBecomePrimaryAndSecondaryBits) {
  struct Case {
    int r, g, b, ega;
  } cases[] = {
      {255, 255, 85, 62},  {0, 0, 170, 1},   {85, 85, 85, 56},       {0, 0, 0, 0},
      {255, 255, 255, 63}, {170, 85, 0, 20}, {84, 169, 254, 1 + 16}, {170, 0, 0, 4},
  };
  // Each case pairs an RGB triple with the EGA colour value it must map to.
  for (const Case& c : cases)
    EXPECT_EQ(EgaColorFromRgb(c.r, c.g, c.b), c.ega) << c.r << "," << c.g << "," << c.b;
}

TEST(DecodePcxLine, RunsStopAtTheEndOfTheLine) {
  struct Case {
    Bytes input;
    int length;
    bool complete;
    Bytes line;    // the decoded line
    int leftOver;  // bytes of input the line did not use
  } cases[] = {
      {{1, 2, 3}, 3, true, {1, 2, 3}, 0},
      {{0xC3, 9, 5}, 4, true, {9, 9, 9, 5}, 0},
      {{0xC1, 0xC0}, 1, true, {0xC0}, 0},     // a literal above BFh needs a count
      {{0xC5, 7, 1}, 3, true, {7, 7, 7}, 1},  // the run's rest is dropped, not carried
      {{0xC0, 4, 2}, 1, true, {2}, 0},        // a run of none
      {{1, 2}, 3, false, {}, 0},              // the file ends first
      {{0xC4}, 2, false, {}, 0},              // ends after a count
  };
  // In PCX run-length coding, a byte with its top two bits set is a count (its low six bits) for
  // the byte after it. So {0xC3, 9, 5} gives three 9s and then a literal 5.
  for (const Case& c : cases) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    std::fwrite(c.input.data(), 1, c.input.size(), file);
    std::rewind(file);
    // Filled with 0xEE so that any byte the decoder did not write would show in the comparison.
    Bytes line(c.length, 0xEE);
    EXPECT_EQ(DecodePcxLine(line.data(), file, c.length), c.complete);
    if (c.complete) {
      EXPECT_EQ(line, c.line);
      // Counts the input bytes left after the line, to check that the decoder read exactly as far
      // as the line needed.
      int rest = 0;
      while (std::fgetc(file) != EOF) ++rest;
      EXPECT_EQ(rest, c.leftOver);
    }
    std::fclose(file);
  }
}

using PictureTest = ScreensTest;

TEST_F(PictureTest, PictureBecomesTheBackgroundWithItsPalette) {
  // Grey levels i * 17 run from 0 to 255 across the sixteen entries.
  std::array<Rgb, 16> greys;
  for (int i = 0; i < 16; ++i)
    greys[i] = {static_cast<std::uint8_t>(i * 17), static_cast<std::uint8_t>(i * 17),
                static_cast<std::uint8_t>(i * 17)};
  WriteCompanion(".PCX", PcxBytes(Stripes(), greys));
  ReadPicture();
  const DR_Image* image = WN_BackgroundPicture();
  ASSERT_NE(image, nullptr);
  EXPECT_TRUE(Messages.empty());
  EXPECT_EQ(image->width, 640);
  EXPECT_EQ(image->height, 350);
  // The samples sit on both sides of stripe edges (x 39/40, y 49/50) and at the far corner.
  for (int y : {0, 49, 50, 349})
    for (int x : {0, 39, 40, 639})
      EXPECT_EQ(ImagePixel(image, x, y), (x / 40 + y / 50) % 16) << x << "," << y;
  for (int i = 0; i < 16; ++i) EXPECT_EQ(DR_Palette()[i], EgaColorFromRgb(i * 17, i * 17, i * 17));
  // Index 16, after the sixteen colours, stays 0.
  EXPECT_EQ(DR_Palette()[16], 0);
}

TEST_F(PictureTest, VersionThreeKeepsTheScreensPalette) {
  Bytes pcx = PcxBytes(Stripes(), {});  // a black header palette
  // Byte 1 is the PCX version. With version 3, the black header palette must be ignored and all 17
  // palette entries left at their defaults.
  pcx[1] = 3;
  WriteCompanion(".PCX", pcx);
  ReadPicture();
  EXPECT_NE(WN_BackgroundPicture(), nullptr);
  EXPECT_EQ(0, std::memcmp(DR_Palette(), DR_DefaultPalette, 17));
}

TEST_F(PictureTest, UnacceptableHeadersAreRefused) {
  struct Case {
    const char* what;
    int offset;
    int value;
  } cases[] = {
      {"75 dpi", 12, 75}, {"vertical resolution", 14, 75}, {"x min", 4, 1}, {"y max", 10, 479},
      {"planes", 65, 1},
  };
  const Bytes good = PcxBytes(Stripes());
  for (const Case& c : cases) {
    Bytes pcx = good;
    // The plane count is a single byte, so it is written directly rather than as a word.
    if (c.offset == 65)
      pcx[65] = static_cast<std::uint8_t>(c.value);
    else
      PutWord(pcx, c.offset, c.value);
    WriteCompanion(".PCX", pcx);
    // Each variant overwrites the companion and must give exactly one refusal message.
    Messages.clear();
    ReadPicture();
    EXPECT_EQ(WN_BackgroundPicture(), nullptr) << c.what;
    EXPECT_EQ(Messages,
              std::vector<std::string>{std::string(DatabaseName) + ".PCX isn't the right format"})
        << c.what;
  }
}

TEST_F(PictureTest, TruncatedPictureIsDroppedButItsPaletteStays) {
  std::array<Rgb, 16> reds{};
  for (int i = 0; i < 16; ++i) reds[i] = {255, 0, 0};
  Bytes pcx = PcxBytes(Stripes(), reds);
  // Cutting three bytes leaves the header palette whole, so the palette is applied even though the
  // pixels are dropped.
  pcx.erase(pcx.end() - 3, pcx.end());  // inside the last line
  WriteCompanion(".PCX", pcx);
  ReadPicture();
  EXPECT_EQ(WN_BackgroundPicture(), nullptr);
  EXPECT_EQ(Messages,
            std::vector<std::string>{"Couldn't read from " + std::string(DatabaseName) + ".PCX"});
  EXPECT_EQ(DR_Palette()[5], EgaColorFromRgb(255, 0, 0));
}

TEST_F(PictureTest, ShortHeaderMissingFileAndLowMemory) {
  // A 100-byte file is shorter than the 128-byte PCX header.
  WriteCompanion(".PCX", Bytes(100, 0));
  ReadPicture();
  EXPECT_EQ(Messages,
            std::vector<std::string>{"Error reading " + std::string(DatabaseName) + ".PCX"});

  std::remove((std::string(DatabaseName) + ".PCX").c_str());
  Messages.clear();
  ReadPicture();  // no picture is no problem
  EXPECT_TRUE(Messages.empty());
  EXPECT_EQ(WN_BackgroundPicture(), nullptr);

  // The picture must leave 20,000 bytes free.
  WriteCompanion(".PCX", PcxBytes(Stripes()));
  // The budget allows 112,100 bytes plus 15,000, which leaves less than the 20,000 reserve, so the
  // load is refused.
  LB_SetHeapBudget(LB_HeapInUse() + 112100 + 15000);
  ReadPicture();
  LB_SetHeapBudget(LB_DefaultHeapBudget);
  EXPECT_EQ(WN_BackgroundPicture(), nullptr);
  EXPECT_EQ(Messages.back(), "Not enough memory to load " + std::string(DatabaseName) + ".PCX");
}

using IconTest = ScreensTest;

TEST_F(IconTest, CountsFromOneTo95Load) {
  WriteCompanion(".BLI", IconFile(95, 95));
  ReadIcons();
  ASSERT_EQ(IconCount, 95);
  EXPECT_TRUE(Messages.empty());
  EXPECT_EQ(Icons[94]->width, 16);
  EXPECT_EQ(Icons[94]->height, 16);
  // Icon 94's first byte is file filler index 94 * 128, which gives 94 * 128 * 7 + 94, cut to a
  // byte.
  EXPECT_EQ(Icons[94]->planes[0], static_cast<std::uint8_t>(94 * 128 * 7 + 94));
  // The slot after the last icon stays null.
  EXPECT_EQ(Icons[95], nullptr);
}

TEST_F(IconTest, BadCountsAreRefused) {
  for (int count : {0, 96, 400}) {
    // Freeing first makes every count start from no icons.
    FreeIcons();
    Messages.clear();
    WriteCompanion(".BLI", IconFile(count, 1));
    ReadIcons();
    EXPECT_EQ(IconCount, 0) << count;
    EXPECT_EQ(Messages,
              std::vector<std::string>{"Error reading " + std::string(DatabaseName) + ".BLI"})
        << count;
  }
}

TEST_F(IconTest, MissingFileIsReportedAndShortIconsAreBlank) {
  // A name in the scratch folder where no companion files exist.
  std::snprintf(DatabaseName, sizeof DatabaseName, "%s/NOSUCH", Folder().c_str());
  ReadIcons();
  EXPECT_EQ(IconCount, 0);
  EXPECT_EQ(Messages, std::vector<std::string>{"Couldn't open " + std::string(DatabaseName) +
                                               ".BLI - Icon Bonuses won't be available"});

  Messages.clear();
  Bytes file = IconFile(3, 1);
  // One full icon plus ten bytes of icon 1. The rest of icon 1 and all of icon 2 must come out as
  // zeros.
  file.resize(file.size() + 10, 0xFF);  // icon 1 is cut short, icon 2 is missing
  WriteCompanion(".BLI", file);
  ReadIcons();
  ASSERT_EQ(IconCount, 3);
  EXPECT_TRUE(Messages.empty());
  EXPECT_EQ(Icons[1]->planes[9], 0xFF);
  EXPECT_EQ(Icons[1]->planes[10], 0);
  EXPECT_EQ(Icons[2]->planes[0], 0);
}

TEST_F(IconTest, RunningOutOfMemoryLoadsNone) {
  WriteCompanion(".BLI", IconFile(40, 40));
  // The budget is too small for forty icons. The load is all or nothing, so no slot keeps an icon.
  LB_SetHeapBudget(LB_HeapInUse() + 20 * 160);
  ReadIcons();
  LB_SetHeapBudget(LB_DefaultHeapBudget);
  EXPECT_EQ(IconCount, 0);
  EXPECT_EQ(Icons[0], nullptr);
  EXPECT_EQ(Messages, std::vector<std::string>{"Not enough memory to load icons"});
}

TEST_F(IconTest, BundledIconsAndPictureLoad) {
  // `BL_DATA` chooses the folder of bundled files, falling back to "data".
  const std::string data = std::getenv("BL_DATA") ? std::getenv("BL_DATA") : "data";
  std::snprintf(DatabaseName, sizeof DatabaseName, "%s/BRAINLRK", data.c_str());
  ReadIcons();
  ReadPicture();
  EXPECT_TRUE(Messages.empty()) << Messages.front();
  EXPECT_GE(IconCount, 40);
  EXPECT_NE(WN_BackgroundPicture(), nullptr);
  EXPECT_EQ(
      0, std::memcmp(DR_Palette(), DR_DefaultPalette, 16));  // the picture keeps the usual colours
}
