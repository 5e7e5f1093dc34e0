// The help viewer: the topics screen, paging within a topic, and the keys
// that move between them.
#include <string>
#include <vector>

#include "screens/help.h"
#include "tests/screens/screens_fixture.h"
#include "ui/control.h"
#include "ui/paragraph.h"
#include "ui/window.h"

namespace {

// What the page screen offered: its title and whether Previous (id 10) and
// Next (id 11) were grey.
struct PageSeen {
  std::string title;
  bool previousGrey;
  bool nextGrey;
  bool operator==(const PageSeen&) const = default;
};

std::vector<PageSeen> Seen;

void WatchPages(Window* top) {
  if (!top || !top->title) return;
  const std::string title = top->title;
  if (title.rfind("Help on", 0) != 0 && title != "Help Topics") return;
  PageSeen now{title, ScreensTest::Disabled(top, 10), ScreensTest::Disabled(top, 11)};
  if (Seen.empty() || !(Seen.back() == now)) Seen.push_back(now);
}

}  // namespace

class HelpTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    Seen.clear();
    Watch = WatchPages;
  }
};

TEST_F(HelpTest, F1OnTheTopicsScreenOpensTheBasics) {
  Script("wait 2\nkey F1\nwait 2\nkey Esc\nwait 2\n");
  ShowHelp(59);
  const std::vector<PageSeen> expected = {
      {"Help Topics", false, false},
      {"Help on \"Welcome\"", true, false},
  };
  EXPECT_EQ(Seen, expected);
  EXPECT_EQ(WN_WindowCount(), 0);
}

TEST_F(HelpTest, NextAndPreviousStayWithinTheTopic) {
  // Alt+N past the last page and Alt+P before the first change nothing.
  Script(
      "wait 2\nkey Alt+T\nwait 2\n"
      "key Alt+P\nwait 2\nkey Alt+N\nwait 2\nkey Alt+N\nwait 2\nkey Alt+N\nwait 2\nkey Alt+N\nwait "
      "2\n"
      "key Alt+P\nwait 2\nkey Esc\nwait 2\n");
  ShowHelp();
  const std::vector<PageSeen> expected = {
      {"Help Topics", false, false},
      {"Help on \"Welcome\"", true, false},
      {"Help on \"Getting around (with a mouse)\"", false, false},
      {"Help on \"Getting around (with the keyboard)\"", false, false},
      {"Help on \"Getting around\"", false, true},
      {"Help on \"Getting around (with the keyboard)\"", false, false},
  };
  EXPECT_EQ(Seen, expected);
}

TEST_F(HelpTest, TopicsButtonGoesBackAndTheNextTopicStartsAtItsFirstPage) {
  // Enter is the Topics button's key; a one-page topic greys both arrows.
  Script(
      "wait 2\nkey Alt+S\nwait 2\nkey Alt+N\nwait 2\nkey Enter\nwait 2\n"
      "key Alt+S\nwait 2\nkey Alt+T\nwait 2\nkey Alt+I\nwait 2\nkey Esc\nwait 2\n");
  ShowHelp();
  const std::vector<PageSeen> expected = {
      {"Help Topics", false, false},
      {"Help on \"Setup\"", true, false},
      {"Help on \"Setup (difficulty level)\"", false, false},
      {"Help Topics", false, false},
      {"Help on \"Setup\"", true, false},
      {"Help Topics", false, false},
      {"Help on \"Info\"", true, true},
  };
  EXPECT_EQ(Seen, expected);
  EXPECT_EQ(WN_WindowCount(), 0);
}

TEST_F(HelpTest, EscOnTheTopicsScreenLeavesHelp) {
  Script("wait 2\nkey Esc\nwait 2\n");
  ShowHelp();
  EXPECT_EQ(Seen.size(), 1u);
  EXPECT_EQ(WN_WindowCount(), 0);
}

TEST_F(HelpTest, EveryPageFitsAboveItsButtons) {
  // A text too long for the window would run under the buttons.
  Window* window = WN_NewDialog(WF_TITLE, 50, 18, 0);
  const int buttonsTop = window->y2 - window->y1 - 20;
  int pages = 0;
  for (int t = 0; HelpTopicTable[t].label; ++t) {
    for (int p = 0; HelpTopicTable[t].pages[p].title; ++p, ++pages) {
      Control* text = CT_NewControl(CT_PARA, 0, 0, 4, -1, 0, "", "", 0);
      CT_SetControlPara(text, HelpTopicTable[t].pages[p].text);
      EXPECT_LE(text->y2, buttonsTop - 2) << HelpTopicTable[t].pages[p].title;
      CT_AddControl(&window->controls, text);
    }
  }
  EXPECT_EQ(pages, 27);
  WN_CloseWindow(window);
}
