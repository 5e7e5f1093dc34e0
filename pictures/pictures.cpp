/*
 * Loads a database's companion picture and icon files into images taken from the budgeted heap.
 * ReadPicture checks the header of a 640x350 four-plane PCX, sets the palette from it, decodes the
 * run-length lines and hands the finished image to the window module as the background. ReadIcons
 * fills the shared Icons table and IconCount from the icon file, and FreeIcons empties them. Both
 * loaders push a status text and show a LoadingMessage window, and each of their exit paths pops
 * the status.
 */
#include "pictures/pictures.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "db/db.h"
#include "gfx/draw.h"
#include "gfx/video.h"
#include "lib/data_files.h"
#include "lib/icon_file.h"
#include "lib/library.h"
#include "lib/memory.h"
#include "lib/narrow.h"
#include "ui/status.h"
#include "ui/window.h"

DR_Image* Icons[IconTableSize];
unsigned short IconCount;

namespace {

constexpr int PcxHeaderSize = 128;
constexpr int PictureWidth = 640;
constexpr int PictureHeight = 350;
// A decoded line holds the four planes one after another, PlaneBytes each. The image stores them
// plane by plane, so its data is 4 x PlaneBytes x 350 bytes.
constexpr int PlaneBytes = PcxLineBytes / 4;
constexpr long PictureDataBytes = 4L * PlaneBytes * PictureHeight;
// The picture keeps this much memory free for the rest of the run.
constexpr long PictureReserve = 20000;
constexpr int IconSide = LB_IconSide;
constexpr int IconDataBytes = LB_IconBytes;

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

File OpenForReading(const std::string& name) {
  return File(std::fopen(name.c_str(), "rb"), std::fclose);
}

int Word(const unsigned char* bytes, int offset) {
  return bytes[offset] | (bytes[offset + 1] << 8);
}

// A DR_Image and its planes in one block of the program's heap, the way the
// window module releases its background; the block has one spare byte.
DR_Image* PicturesL_AllocImage(int width, int height, long dataBytes) {
  // LB_Calloc counts the block against the budget and zeroes it, so bytes never read stay blank.
  // The planes start right after the DR_Image header.
  void* block = LB_Calloc(sizeof(DR_Image) + LB_Index(dataBytes) + 1);
  if (!block) return nullptr;
  auto* image = static_cast<DR_Image*>(block);
  image->width = static_cast<std::int16_t>(width);
  image->height = static_cast<std::int16_t>(height);
  image->planes = reinterpret_cast<std::uint8_t*>(image + 1);
  return image;
}

std::uint8_t* PicturesL_Planes(DR_Image* image) { return const_cast<std::uint8_t*>(image->planes); }

// The "Reading ..." window shown while a file loads. Its text must live as
// long as the window.
class LoadingMessage {
 public:
  explicit LoadingMessage(std::string text) : text_(std::move(text)) {
    window_ = WN_NewMessage(text_.c_str(), 0, 0);
    WN_ShowWindow(window_, 1);
  }
  ~LoadingMessage() { Close(); }
  // Close clears the pointer, so a window closed early is not closed a second time by the
  // destructor.
  void Close() {
    if (window_) WN_CloseWindow(window_);
    window_ = nullptr;
  }

 private:
  std::string text_;
  Window* window_ = nullptr;
};

bool PicturesL_HeaderAcceptable(const unsigned char* header) {
  const int planes = header[65];
  const int xResolution = Word(header, 12);
  // Requires four planes, a word at offset 12 equal to 640 whose four planes come to PcxLineBytes,
  // 350 at offset 14, and a window from (0,0) to (639,349).
  return planes == 4 && planes * xResolution / 8 == PcxLineBytes && xResolution == PictureWidth &&
         Word(header, 14) == PictureHeight && Word(header, 4) == 0 && Word(header, 6) == 0 &&
         Word(header, 8) == PictureWidth - 1 && Word(header, 10) == PictureHeight - 1;
}

void PicturesL_LoadPalette(const unsigned char* header) {
  std::uint8_t table[17] = {};
  for (int i = 0; i < 16; ++i) {
    const unsigned char* rgb = header + 16 + 3 * i;
    table[i] = EgaColorFromRgb(rgb[0], rgb[1], rgb[2]);
  }
  table[16] = 0;  // border
  DR_SetPalette(table);
}

}  // namespace

unsigned char EgaColorFromRgb(unsigned char red, unsigned char green, unsigned char blue) {
  // Each channel becomes 0..3 (255 / 85 = 3). Its high bit goes to the low three bits and its low
  // bit to the upper three, so (255, 0, 0) gives r = 3 and 4 + 32 = 36.
  const int r = red / 85, g = green / 85, b = blue / 85;
  return static_cast<unsigned char>(((b >> 1) & 1) * 1 + ((g >> 1) & 1) * 2 + ((r >> 1) & 1) * 4 +
                                    (b & 1) * 8 + (g & 1) * 16 + (r & 1) * 32);
}

bool DecodePcxLine(unsigned char* buffer, std::FILE* file, int length) {
  int filled = 0;
  while (filled < length) {
    const int code = std::fgetc(file);
    if (code == EOF) return false;
    // When the top two bits are set, the low six bits are a repeat count for the next byte. A
    // count of 0 writes nothing but still consumes that byte.
    if ((code & 0xC0) == 0xC0) {
      const int value = std::fgetc(file);
      if (value == EOF) return false;
      // A run stops at the end of the line; the rest of it is dropped.
      for (int count = code & 0x3F; count > 0 && filled < length; --count)
        buffer[filled++] = static_cast<unsigned char>(value);
    } else {
      buffer[filled++] = static_cast<unsigned char>(code);
    }
  }
  return true;
}

void ReadPicture() {
  const std::string name = LB_CompanionFile(DatabaseName, ".PCX");
  MN_PushStatusText("Please wait...");
  File file = OpenForReading(name);
  if (!file) {
    MN_PopStatus();
    return;
  }
  LoadingMessage message(std::string(SwitchFlags[SW_FORCEPIC] ? "Reading title picture \""
                                                              : "Reading background picture \"") +
                         name + "\"");
  auto report = [&](const char* format) {
    MN_PopStatus();
    message.Close();
    WN_Printf(format, name.c_str());
  };

  unsigned char header[PcxHeaderSize];
  if (std::fread(header, 1, PcxHeaderSize, file.get()) != PcxHeaderSize) {
    report("Error reading %s");
    return;
  }
  if (!PicturesL_HeaderAcceptable(header)) {
    report("%s isn't the right format");
    return;
  }
  // Version 3 pictures carry no palette; the screen keeps its own.
  if (header[1] != 3) PicturesL_LoadPalette(header);

  DR_Image* image = PicturesL_AllocImage(PictureWidth, PictureHeight, PictureDataBytes);
  auto* line = static_cast<unsigned char*>(LB_Alloc(PcxLineBytes));
  // The free-memory test comes after both blocks are taken, so the picture loads only if
  // PictureReserve bytes are still free afterwards.
  if (!image || !line || LB_FreeMemory() < PictureReserve) {
    LB_Free(line);
    LB_Free(image);
    report("Not enough memory to load %s");
    return;
  }

  std::uint8_t* planes = PicturesL_Planes(image);
  int y = 0;
  for (; y < PictureHeight; ++y) {
    if (!DecodePcxLine(line, file.get(), PcxLineBytes)) break;
    // Plane P of row Y goes to row Y of plane P's area: plane 2, row 10 starts at (2 x 350 + 10) x
    // PlaneBytes.
    for (int plane = 0; plane < 4; ++plane)
      std::memcpy(planes + (static_cast<long>(plane) * PictureHeight + y) * PlaneBytes,
                  line + plane * PlaneBytes, PlaneBytes);
  }
  MN_PopStatus();
  message.Close();
  LB_Free(line);
  // Only a fully decoded picture becomes the background; if the file runs short, the image is
  // freed.
  if (y == PictureHeight) {
    WN_SetBackgroundPicture(image);
  } else {
    LB_Free(image);
    WN_Printf("Couldn't read from %s", name.c_str());
  }
}

void ReadIcons() {
  const std::string name = LB_CompanionFile(DatabaseName, ".BLI");
  MN_PushStatusText("Please wait...");
  File file = OpenForReading(name);
  if (!file) {
    MN_PopStatus();
    WN_Printf("Couldn't open %s - Icon Bonuses won't be available", name.c_str());
    return;
  }
  LoadingMessage message("Reading icon file \"" + name + "\"");

  unsigned char count[2];
  const bool countRead = std::fread(count, 1, 2, file.get()) == 2;
  // IconCount is set before it is checked, and each failure path below resets it to 0, so no icon
  // count outlives a failed load.
  IconCount = countRead ? static_cast<unsigned short>(LB_IconCount(count)) : 0;
  if (!countRead || !LB_IconCountAccepted(IconCount)) {
    MN_PopStatus();
    message.Close();
    WN_Printf("Error reading %s", name.c_str());
    IconCount = 0;
    return;
  }

  for (int i = 0; i < IconCount; ++i) {
    DR_Image* icon = PicturesL_AllocImage(IconSide, IconSide, IconDataBytes);
    if (!icon) {
      WN_Printf("Not enough memory to load icons");
      // A failed allocation frees the icons already read, leaving the table empty rather than
      // partly filled. The LoadingMessage closes in its destructor.
      for (int k = 0; k < i; ++k) {
        LB_Free(Icons[k]);
        Icons[k] = nullptr;
      }
      IconCount = 0;
      MN_PopStatus();
      return;
    }
    Icons[i] = icon;
    // A short read leaves the rest of the icon blank (the block is zeroed).
    [[maybe_unused]] const std::size_t read =
        std::fread(PicturesL_Planes(icon), 1, IconDataBytes, file.get());
  }
  MN_PopStatus();
}

void FreeIcons() {
  // Walks every slot of the table, not just IconCount of them, and nulls each one.
  for (int i = 0; i < IconTableSize; ++i) {
    LB_Free(Icons[i]);
    Icons[i] = nullptr;
  }
  IconCount = 0;
}
