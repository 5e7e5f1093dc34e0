// The font file on arbitrary bytes. A font the loader refuses must say so
// naming FONT1.EGA; a font it takes must serve the toolkit: every character
// measured and drawn, a message window and a dialog with every control kind
// laid out and drawn, without a fatal end.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/support/toolkit_harness.h"
#include "gfx/draw.h"
#include "gfx/font_internal.h"
#include "lib/exit.h"
#include "tests/ui/demo_dialog.h"
#include "ui/window.h"

namespace {

void UseTheFont() {
  std::string all;
  for (int c = 32; c < 127; ++c) all.push_back(static_cast<char>(c));
  for (std::size_t at = 0; at < all.size(); at += 20) {
    DR_PenX = 3;
    DR_PenY = 40;
    DR_DrawString(all.substr(at, 20).c_str());
  }
  Window* message = WN_NewMessage("Reading background picture \"BRAINLRK.PCX\"", 0, 0);
  WN_ShowWindow(message, 1);
  WN_CloseWindow(message);
  DemoRecords records;
  Window* dialog = DemoDialogBuild(records);
  WN_OpenDialog(dialog, "Try every control; Enter accepts, Esc cancels");
  WN_CloseDialog(dialog);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzToolkitStart();
  static const bool moved = chdir(FuzzScratchDir().c_str()) == 0;
  if (!moved) std::abort();
  FuzzWriteFile("FONT1.EGA", data, size);
  try {
    DRL_LoadFontFile(0);
  } catch (const LB_FatalError& refused) {
    if (refused.message.find("FONT1.EGA") == std::string::npos) {
      std::fprintf(stderr, "refused without naming the file: %s\n", refused.message.c_str());
      std::abort();
    }
    return 0;
  }
  try {
    DR_SetFont(0);
    UseTheFont();
  } catch (const LB_FatalError& fatal) {
    std::fprintf(stderr, "accepted font broke the toolkit: %s\n", fatal.message.c_str());
    std::abort();
  }
  FuzzToolkitReset();
  return 0;
}
