/*
 * Starts the headless toolkit once per process and installs an input hook that records the text of
 * a shown message window on top and posts Enter to dismiss it. FuzzToolkitStart runs before each
 * target's work; FuzzToolkitReset closes leftover windows and status texts and empties the event
 * queue and the kept messages.
 */
#include "fuzz/support/toolkit_harness.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "gfx/draw.h"
#include "gfx/input.h"
#include "gfx/sound.h"
#include "gfx/video.h"
#include "lib/exit.h"
#include "lib/memory.h"
#include "platform/headless/headless.h"
#include "tests/support/headless_toolkit.h"
#include "ui/control.h"
#include "ui/menu.h"
#include "ui/status.h"
#include "ui/window.h"

namespace {

std::vector<std::string> messages;

// What the toolkit keeps in a message window's contents data.
struct MessageData {
  short font;
  short colour;
  const char* text;
};

void AnswerMessages(IN_Event* event) {
  Window* top = WN_TopWindow();
  // The hook acts only when there is no event and nothing queued, so one Enter is pending at a
  // time and a message is recorded once per wait rather than on every poll.
  if (top && top->contents == WNL_DrawMessage && top->shown && event->type == EV_NONE &&
      IN_QueuedCount() == 0) {
    MessageData data;
    std::memcpy(&data, top->contentsData, sizeof data);
    messages.push_back(data.text ? data.text : "");
    IN_Event enter{};
    enter.type = EV_KEY;
    enter.scan = 0x1C;
    enter.ascii = 13;
    INL_PostEvent(enter);
  }
}

}  // namespace

void FuzzToolkitStart() {
  static const bool started = [] {
    setenv("BL_PLATFORM", "headless", 1);
    setenv("BL_TIME", "2026-03-14 09:05:00", 1);
#ifdef BL_FUZZ_DATA_DIR
    if (!std::getenv("BL_DATA")) setenv("BL_DATA", BL_FUZZ_DATA_DIR, 1);
#endif
    LB_SetExitHandler(LB_ThrowOnExit);
    LB_SetHeapBudget(1L << 40);  // the fuzzer's own allocations count too
    bl_test::StartHeadlessToolkit();
    IN_SetEventHook(AnswerMessages);
    return true;
  }();
  (void)started;
  messages.clear();
}

void FuzzToolkitReset() {
  while (Window* top = WN_TopWindow()) WN_CloseWindow(top);
  while (MN_StatusIndex() > 0) MN_PopStatus();
  IN_FlushEvents(EV_ALL);
  messages.clear();
}

const std::vector<std::string>& FuzzToolkitMessages() { return messages; }
