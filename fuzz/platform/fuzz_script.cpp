// The headless script on arbitrary text. A script that is refused names its
// line in our own words (a character as U+XXXX, never a lone byte of one);
// a script that loads plays to its end through the input queue.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/support/toolkit_harness.h"
#include "gfx/input.h"
#include "lib/exit.h"
#include "platform/headless/headless.h"

namespace {

// A refusal reads "fuzz, line N: ..." and is printable text.
void CheckRefusal(const std::string& error) {
  if (error.rfind("fuzz, line ", 0) != 0) std::abort();
  for (unsigned char c : error)
    if (c < 32 && c != '\t') std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzToolkitStart();
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  HL_Reset();
  if (!HL_LoadScriptText(text, "fuzz", &error)) {
    CheckRefusal(error);
    return 0;
  }
  // Snapshots would write wherever the script says; the steps that feed
  // the input queue are what matter here.
  // Once a script has ended the backend asks the program to quit, which
  // ends it through LB_Exit here: the normal end of a played script.
  if (text.find("snap") == std::string::npos) {
    try {
      for (int step = 0; step < 2000 && !HL_ScriptFinished(); ++step) {
        IN_GetEvent(EV_ALL);
        if (step % 16 == 0) IN_FlushEvents(EV_ALL);
      }
    } catch (const LB_FatalError& fatal) {
      if (!HL_ScriptFinished()) {
        std::fprintf(stderr, "script broke the input: %s\n", fatal.message.c_str());
        std::abort();
      }
    }
  }
  HL_Reset();
  FuzzToolkitReset();
  return 0;
}
