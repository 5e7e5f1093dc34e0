// The browse dialog's word list: jumping by initial, and keeping its place
// from one opening to the next.
#include <string>

#include "db/db.h"
#include "screens/browse.h"
#include "tests/screens/screens_fixture.h"
#include "ui/control.h"
#include "ui/list.h"
#include "ui/window.h"

namespace {

// The list as it stood at the last event of the dialog.
short LastSelected = -1, LastTop = -1;

void WatchList(Window* top) {
  if (!top || !top->title || std::string(top->title) != "Browse") return;
  for (Control* c = top->controls; c; c = c->next)
    if (c->type == CT_LIST) {
      const auto* list = static_cast<const ControlList*>(c->data);
      LastSelected = list->selected;
      LastTop = list->top;
    }
}

int IndexOf(const char* word) {
  for (int i = 0; i < BrowseWordCount; ++i)
    if (std::string(BrowseWords[i].word) == word) return i;
  return -1;
}

}  // namespace

class BrowseTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    OpenDatabase(SampleFixture());
    BrowseSelected = BrowseTop = 0;
    LastSelected = LastTop = -1;
    Watch = WatchList;
  }
};

TEST_F(BrowseTest, TypedInitialSelectsTheFirstWordWithIt) {
  struct Case {
    const char* keys;      // typed one after another
    const char* selected;  // the word selected afterwards
    const char* top;       // the first row shown
  } cases[] = {
      {"b", "banana", "42"},                               // in view: no scrolling
      {"m", "mango", "mango"},                             // out of view: becomes the top row
      {"B", "banana", "42"},                               // upper case works the same
      {"4", "42", "42"},        {"mq", "mango", "mango"},  // no word begins with q
      {"z.", "zebra", "zebra"},                            // nor with a full stop
  };
  for (const Case& c : cases) {
    BrowseSelected = BrowseTop = 0;
    Script(std::string("wait 2\ntype ") + c.keys + "\nwait 2\nkey Esc\nwait 2\n");
    BrowseDialog();
    EXPECT_EQ(BrowseSelected, IndexOf(c.selected)) << c.keys;
    EXPECT_EQ(BrowseTop, IndexOf(c.top)) << c.keys;
  }
}

TEST_F(BrowseTest, ReopeningShowsTheListWhereItWasLeft) {
  Script("wait 2\ntype t\nkey Down\nwait 2\nkey Esc\nwait 2\n");
  BrowseDialog();
  EXPECT_EQ(BrowseSelected, IndexOf("tulip"));
  EXPECT_EQ(BrowseTop, IndexOf("tiger"));

  Script("wait 2\nwait 2\nkey Esc\nwait 2\n");
  BrowseDialog();
  EXPECT_EQ(LastSelected, IndexOf("tulip"));
  EXPECT_EQ(LastTop, IndexOf("tiger"));
}
