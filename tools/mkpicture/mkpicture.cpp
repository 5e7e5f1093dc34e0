// mkpicture: paints the sample database's background picture and writes it as
// a 640x350 16-colour PCX file.
//   mkpicture OUTPUT.PCX [--preview PREVIEW.ppm]
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/mkpicture/landscape.h"
#include "tools/mkpicture/pcx_writer.h"

int main(int argc, char** argv) {
  if (argc != 2 && !(argc == 4 && std::strcmp(argv[2], "--preview") == 0)) {
    std::fprintf(stderr, "usage: mkpicture OUTPUT.PCX [--preview PREVIEW.ppm]\n");
    return 2;
  }
  const auto pixels = PaintLandscape();
  if (!WritePcx(argv[1], pixels, EgaDefaultPalette)) {
    std::fprintf(stderr, "mkpicture: couldn't write %s\n", argv[1]);
    return 1;
  }
  if (argc == 4 && !WritePpm(argv[3], pixels, PictureWidth, PictureHeight, EgaDefaultPalette)) {
    std::fprintf(stderr, "mkpicture: couldn't write %s\n", argv[3]);
    return 1;
  }
  return 0;
}
