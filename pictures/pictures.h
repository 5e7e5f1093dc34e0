// The database's companion picture (DatabaseName + ".PCX") and icon file
// (DatabaseName + ".BLI"). Both are optional: a problem is reported in a
// message window and the program goes on without them.
#pragma once

#include <cstdio>

struct DR_Image;

inline constexpr int IconTableSize = 96;  // room in Icons; a file holds at most 95
inline constexpr int PcxLineBytes = 320;  // four planes of 80 bytes

// Icons[0 .. IconCount-1] are 16x16 planar images; IconCount is 0 without an
// icon file. They stay loaded until the program ends.
extern DR_Image* Icons[IconTableSize];
extern unsigned short IconCount;

// Reads the picture (as the title picture under the forcepic switch) and
// makes it the window module's background.
void ReadPicture();

// Decodes one run-length coded scan line of `length` bytes into `buffer`;
// false when the file ended first.
bool DecodePcxLine(unsigned char* buffer, std::FILE* file, int length);

// The 6-bit EGA palette value of an 8-bit RGB colour.
unsigned char EgaColorFromRgb(unsigned char red, unsigned char green, unsigned char blue);

// Loads the icon file into Icons and IconCount.
void ReadIcons();

// Releases the icons (IconCount becomes 0). The program keeps its icons to
// the end; tests and tools that load several icon files call this between.
void FreeIcons();
