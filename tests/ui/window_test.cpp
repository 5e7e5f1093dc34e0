/*
 * Drives the window manager on the headless fixture and checks the results. It covers the window
 * limit, fatal errors for null and unknown windows, and visibility as read back from drawn pixels.
 * It also covers frame geometry for both window styles, which window an event belongs to, and how
 * closing renumbers windows and moves WN_Area. Last come dialog and message placement from font
 * metrics, and WN_Printf waiting for an acknowledgement. Each test builds its own windows; the
 * fixture closes them afterwards.
 */
#include <vector>

#include "gfx/draw.h"
#include "lib/exit.h"
#include "tests/ui/ui_fixture.h"
#include "ui/control.h"
#include "ui/font.h"
#include "ui/status.h"
#include "ui/window.h"

using WindowTest = UiTest;

namespace {

// Builds an event with only its type and position set; all other fields stay zero.
IN_Event MouseAt(std::uint8_t type, short x, short y) {
  IN_Event event{};
  event.type = type;
  event.x = x;
  event.y = y;
  return event;
}

}  // namespace

TEST_F(WindowTest, TenWindowsFitAndAnEleventhIsFatal) {
  // The count check below ties WN_MaxWindows to 10.
  for (int i = 0; i < WN_MaxWindows; ++i) WN_NewWindow(nullptr, 100, 100, 200, 200, 0);
  EXPECT_EQ(WN_WindowCount(), 10);
  EXPECT_EQ(FatalOf([] { WN_NewWindow(nullptr, 0, 0, 10, 10, 0); }),
            "WN_NewWindow: Too many windows");
}

TEST_F(WindowTest, NilAndUnknownWindowsAreFatal) {
  EXPECT_EQ(FatalOf([] { WN_ShowWindow(nullptr, 1); }), "WN_ShowWindow: nil window");
  EXPECT_EQ(FatalOf([] { WN_CloseWindow(nullptr); }), "WNL_FindWindowIndex: nil window");
  EXPECT_EQ(FatalOf([] { WN_MoveWindow(nullptr, 1, 1); }), "WNL_FindWindowIndex: nil window");
  EXPECT_EQ(FatalOf([] {
              // A window that was never created has no slot, so it fails the lookup rather than
              // the null check.
              static Window stray{};
              WN_CloseWindow(&stray);
            }),
            "WNL_FindWindowIndex: Nonexistent window");
}

TEST_F(WindowTest, NewWindowsAreHiddenUntilShown) {
  Window* w = WN_NewWindow(nullptr, 200, 100, 300, 200, 0);
  w->interiorColor = 4;
  WN_RedrawAll();
  EXPECT_EQ(Pixel(250, 150), 1);  // blue background only
  WN_ShowWindow(w, 1);
  EXPECT_EQ(Pixel(250, 150), 4);
  WN_ShowWindow(w, 0);
  EXPECT_EQ(Pixel(250, 150), 1);
  // Hiding a window only stops it being drawn; it still counts toward the limit.
  EXPECT_EQ(WN_WindowCount(), 1);  // hidden, but still in its slot
}

TEST_F(WindowTest, FrameAndWellFollowTheWindowStyle) {
  const int h = CT_FontHeight();
  Window* plain = WN_NewWindow(nullptr, 60, 60, 160, 120, 0);
  plain->interiorColor = 9;
  Window* titled = WN_NewWindow(nullptr, 300, 80, 400, 140, WF_TITLE);
  titled->interiorColor = 9;
  WN_ShowWindow(plain, 1);
  WN_ShowWindow(titled, 1);

  // Plain: outer box (50, 50, 170, 130); interior fill (x1-1, y1-1, x2+3, y2+3).
  EXPECT_EQ(Pixel(49, 49), 0);    // black outline
  EXPECT_EQ(Pixel(50, 50), 15);   // white highlight
  EXPECT_EQ(Pixel(169, 129), 8);  // shadow corner
  EXPECT_EQ(Pixel(54, 54), 7);    // grey between the frame and the well
  EXPECT_EQ(Pixel(56, 56), 0);
  EXPECT_EQ(Pixel(57, 57), 8);     // bevel
  EXPECT_EQ(Pixel(59, 59), 9);     // interior fill starts at x1 - 1
  EXPECT_EQ(Pixel(162, 122), 9);   // and ends at x2 + 3
  EXPECT_EQ(Pixel(163, 123), 15);  // white lower edge of the well

  // Titled: the box grows up by H; the well's outline starts at y1 - 6.
  EXPECT_EQ(Pixel(350, 80 - 10 - h - 1), 0);
  EXPECT_EQ(Pixel(350, 80 - 6), 0);
  EXPECT_EQ(Pixel(350, 80 - 7), 7);
  EXPECT_EQ(Pixel(350, 80 - 3), 9);
  EXPECT_EQ(Pixel(350, 80 - 4), 8);
}

TEST_F(WindowTest, EventsFindTheirWindow) {
  Window* low = WN_NewWindow(nullptr, 100, 100, 300, 200, 0);
  Window* high = WN_NewWindow(nullptr, 250, 150, 400, 250, WF_TITLE);
  struct Case {
    IN_Event event;
    Window* expected;
  };
  const Case cases[] = {
      {MouseAt(EV_MOUSEDOWN, 260, 160), high},  // overlap: the upper window
      {MouseAt(EV_MOUSEUP, 110, 110), low},
      {MouseAt(EV_MOUSEDOWN, 300, 145), nullptr},  // high's title strip
      {MouseAt(EV_MOUSEDOWN, 300, 200), high},     // x2 of low is outside low
      {MouseAt(EV_MOUSEDOWN, 5, 5), nullptr},
      {MouseAt(EV_KEY, 5, 5), high},  // keys go to the top window
      {MouseAt(EV_NONE, 5, 5), high},
      {MouseAt(3, 260, 160), nullptr},
      {MouseAt(8, 260, 160), nullptr},
  };
  // The event type and x are printed so a failing case can be told apart.
  for (const Case& c : cases)
    EXPECT_EQ(WN_EventWindow(&c.event), c.expected) << int(c.event.type) << " " << c.event.x;
}

TEST_F(WindowTest, ClosingMovesWindowsDownAndResetsTheArea) {
  Window* a = WN_NewWindow(nullptr, 10, 20, 110, 120, 0);
  WN_NewWindow(nullptr, 200, 210, 300, 300, 0);
  WN_NewWindow(nullptr, 400, 40, 500, 140, 0);
  // Closing index 1 moves the window at index 2 down into slot 1, which is why slot 1 then has x1
  // == 400.
  WN_CloseWindow(WN_WindowAt(1));
  ASSERT_EQ(WN_WindowCount(), 2);
  EXPECT_EQ(WN_WindowAt(1)->x1, 400);
  WN_CloseWindow(WN_WindowAt(1));
  // WN_Area follows the new top window, a: x1 10 and width 110 - 10 = 100.
  EXPECT_EQ(WN_Area.x1, 10);
  EXPECT_EQ(WN_Area.width, 100);
  EXPECT_EQ(WN_TopWindow(), a);
  WN_CloseWindow(a);
  EXPECT_EQ(WN_TopWindow(), nullptr);
  // Closing the last window leaves WN_Area where it was.
  EXPECT_EQ(WN_Area.x1, 10);  // left as it was
}

TEST_F(WindowTest, DialogsAndMessagesArePlacedFromTheFont) {
  DR_SetFont(0);
  const int h = CT_FontHeight();
  const int x = CT_TextWidth("X");
  Window* dialog = WN_NewDialog(WF_TITLE, 30, 10, 0);
  EXPECT_EQ(dialog->x2 - dialog->x1, 30 * x);
  EXPECT_EQ(dialog->y2 - dialog->y1, 10 * h);
  // Centred on a 640 by 350 screen: for example, 30 columns of 8-pixel "X" give a width of 240 and
  // x1 = 200.
  EXPECT_EQ(dialog->x1, (640 - 30 * x) / 2);
  EXPECT_EQ(dialog->y1, (350 - 10 * h) / 2);
  Window* upper = WN_NewDialog(WF_TITLE, 30, 10, 1);
  // A final argument of 1 places the dialog a third of the way down instead of halfway.
  EXPECT_EQ(upper->y1, (350 - 10 * h) / 3);

  const char* text = "Hello there";
  Window* message = WN_NewMessage(text, 0, 0);
  // A message is two spaces wider than its text and two font rows high, placed a third of the way
  // down, and starts without flags and hidden.
  const int w = CT_TextWidth(text) + CT_TextWidth("  ");
  EXPECT_EQ(message->x2 - message->x1, w);
  EXPECT_EQ(message->y2 - message->y1, 2 * h);
  EXPECT_EQ(message->x1, (640 - w) / 2);
  EXPECT_EQ(message->y1, (350 - 2 * h) / 3);
  EXPECT_EQ(message->flags, 0);
  EXPECT_FALSE(message->shown);
}

TEST_F(WindowTest, AcknowledgeWaitsForAKeyOrARelease) {
  const std::pair<const char*, const char*> scripts[] = {
      {"key Space\nwait 2\n", "key"},
      {"press 10 10\nwait 2\nrelease 10 10\nwait 2\n", "click"},
  };
  for (const auto& [script, name] : scripts) {
    // The script is loaded before WN_Printf, because the checks that follow expect no window left
    // once WN_Printf returns.
    Script(script);
    WN_Printf("Number %d is %s", 7, "fine");
    EXPECT_EQ(WN_WindowCount(), 0) << name;
    EXPECT_EQ(MN_StatusIndex(), 0) << name;
  }
}
