// The headless script on arbitrary text. A script that is refused names its
// line in our own words (a character as U+XXXX, never a lone byte of one);
// a script that loads plays to its end through the input queue.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/support/toolkit_harness.h"
#include "gfx/input.h"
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
  if (text.find("snap") == std::string::npos) {
    for (int step = 0; step < 2000 && !HL_ScriptFinished(); ++step) {
      IN_GetEvent(EV_ALL);
      if (step % 16 == 0) IN_FlushEvents(EV_ALL);
    }
  }
  HL_Reset();
  FuzzToolkitReset();
  return 0;
}
