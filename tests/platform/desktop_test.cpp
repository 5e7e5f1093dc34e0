// The desktop's side of the window and files: where the window opens when
// monitors come and go, where screenshots go, and whether there is a sound
// card to open at all.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sdl/sdl_speaker.h"
#include "platform/user_folders.h"
#include "platform/window_place.h"

namespace {

// Flattens the fields of PL_WindowPlace into one value, so a whole case is compared by one
// EXPECT_EQ and printed on failure.
struct Placed {
  int x, y, w, h;
  bool centred;
  int display;
  bool operator==(const Placed&) const = default;
};

// The position is printed only for a window that is not centred.
std::ostream& operator<<(std::ostream& out, const Placed& p) {
  return out << p.w << "x" << p.h << (p.centred ? " centred" : " at ")
             << (p.centred ? "" : std::to_string(p.x) + "," + std::to_string(p.y)) << " on "
             << p.display;
}

TEST(WindowPlace, ASavedPlaceIsKeptPulledOntoItsMonitorOrForgotten) {
  const std::vector<PL_Rect> one{{0, 0, 1280, 1024}};
  // A second monitor to the right, the primary with a 30-pixel panel on top.
  const std::vector<PL_Rect> two{{0, 30, 1280, 994}, {1280, 0, 1920, 1080}};
  // Worked numbers. First run: the largest 640x480 multiple inside 1280x1024 is 2x, 1280x960, and
  // centring gives y = (1024 - 960) / 2 = 32. Past the right edge: 900 + 640 overruns 1280, so x
  // becomes 1280 - 640 = 640. Mostly on the second monitor: x from 1200 to 2000 puts 80 pixels on
  // the first and 720 on the second, so x moves to 1280.
  const struct {
    const char* what;
    std::vector<PL_Rect> usable;
    PL_Rect saved;
    Placed placed;
  } cases[] = {
      {"first run: centred at the largest multiple of 640x480",
       one,
       {-1, -1, 0, 0},
       {0, 32, 1280, 960, true, 0}},
      {"a place that fits is kept", one, {100, 50, 800, 600}, {100, 50, 800, 600, false, 0}},
      {"on no monitor at all: centred at the default size",
       one,
       {2000, 1500, 800, 600},
       {0, 32, 1280, 960, true, 0}},
      {"larger than the desktop: made to fit it",
       one,
       {0, 0, 2560, 1920},
       {0, 0, 1280, 1024, false, 0}},
      {"reaching past the right edge: moved back",
       one,
       {900, 100, 640, 480},
       {640, 100, 640, 480, false, 0}},
      {"under the panel: moved below it", two, {50, 0, 640, 480}, {50, 30, 640, 480, false, 0}},
      {"on the second monitor: kept there",
       two,
       {1400, 100, 800, 600},
       {1400, 100, 800, 600, false, 1}},
      {"mostly on the second monitor: pulled onto it",
       two,
       {1200, 100, 800, 600},
       {1280, 100, 800, 600, false, 1}},
      {"the second monitor unplugged: centred on the first",
       one,
       {1400, 100, 800, 600},
       {0, 32, 1280, 960, true, 0}},
  };
  for (const auto& c : cases) {
    const PL_WindowPlace p = PL_PlaceWindow(c.saved, c.usable);
    // Only these six fields of the result are compared.
    Placed got{p.x, p.y, p.w, p.h, p.centred, p.display};
    EXPECT_EQ(got, c.placed) << c.what;
  }
}

// A saved size is made to fit with its frame; the first-run size stays a
// whole multiple of 640x480 even when the frame is a little wider.
TEST(WindowPlace, TheFrameCountsWhenItIsKnown) {
  // The frame adds 4 pixels across and 26 down in total, so a saved 1280x1024 shrinks to 1276x998
  // and stays at 0,0.
  const PL_Borders frame{24, 2, 2, 2};
  const PL_WindowPlace saved = PL_PlaceWindow({0, 0, 1280, 1024}, {{0, 0, 1280, 1024}}, frame);
  EXPECT_EQ(saved.w, 1276);
  EXPECT_EQ(saved.h, 998);
  EXPECT_EQ(saved.x, 0);
  EXPECT_EQ(saved.y, 0);
  const PL_WindowPlace first = PL_PlaceWindow({-1, -1, 0, 0}, {{0, 0, 1280, 1024}}, frame);
  EXPECT_EQ(first.w, 1280);
  EXPECT_EQ(first.h, 960);
}

// $HOME in a value is replaced by the given home folder and an absolute value is kept. A key that
// is absent, or a value that is a relative path, gives an empty string.
TEST(UserFolders, ThePicturesFolderComesFromUserDirs) {
  const std::string file =
      "# written by xdg-user-dirs-update\n"
      "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
      "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  EXPECT_EQ(PL_UserDirFromText(file, "XDG_PICTURES_DIR", "/home/ann"), "/home/ann/Bilder");
  EXPECT_EQ(
      PL_UserDirFromText("XDG_PICTURES_DIR=\"/srv/shots\"\n", "XDG_PICTURES_DIR", "/home/ann"),
      "/srv/shots");
  EXPECT_EQ(PL_UserDirFromText(file, "XDG_MUSIC_DIR", "/home/ann"), "");
  EXPECT_EQ(PL_UserDirFromText("XDG_PICTURES_DIR=\"Bilder\"\n", "XDG_PICTURES_DIR", "/home/ann"),
            "")
      << "a relative path is not a folder the user named";
}

// The card listings are written to files in the test's temporary folder. The "no soundcards" text
// and a missing file both count as no card, and a listing with a card line counts as one.
TEST(Speaker, ALsaWithoutASoundCardIsNotOpened) {
  namespace fs = std::filesystem;
  const std::string dir = ::testing::TempDir() + "asound_test";
  fs::create_directories(dir);
  std::ofstream(dir + "/none") << "--- no soundcards ---\n";
  std::ofstream(dir + "/one") << " 0 [PCH            ]: HDA-Intel - HDA Intel PCH\n";
  EXPECT_FALSE(PLL_AlsaHasCard((dir + "/none").c_str()));
  EXPECT_FALSE(PLL_AlsaHasCard((dir + "/missing").c_str()));
  EXPECT_TRUE(PLL_AlsaHasCard((dir + "/one").c_str()));
}

}  // namespace
