// The about box and the information screen: which lines the database's
// texts produce, the titles, and the missing-resource errors.
#include <string>
#include <vector>

#include "lib/exit.h"
#include "screens/about.h"
#include "tests/screens/screens_fixture.h"
#include "ui/control.h"
#include "ui/paragraph.h"
#include "ui/window.h"

namespace {

struct DialogSeen {
  std::string title;
  std::vector<std::string> lines;  // labels and paragraph lines, top to bottom
};
DialogSeen Shown;

void Capture(Window* top) {
  if (!top || !Shown.lines.empty() || !ScreensTest::Find(top, 1)) return;
  Shown.title = top->title ? top->title : "";
  for (Control* c = top->controls; c; c = c->next) {
    if (c->type == CT_LABEL) Shown.lines.push_back(ScreensTest::TitleText(c));
    if (c->type == CT_PARA)
      for (int i = 0; i < CT_ParaLineCount(c); ++i) Shown.lines.push_back(CT_ParaLine(c, i));
  }
}

}  // namespace

class AboutTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    Shown = DialogSeen{};
    Watch = Capture;
  }
  static bl_test::BldFixture Fixture(
      const std::vector<std::pair<std::string, std::string>>& resources) {
    bl_test::BldFixture db;
    db.AddQuestion("Why?", {"because"});
    for (const auto& [tag, text] : resources) db.AddResource(tag, text);
    return db;
  }
};

TEST_F(AboutTest, WithoutOptionalTextsThePublisherIsCredited) {
  OpenDatabase(Fixture({}));
  Script("wait 2\nkey Enter\nwait 2\n");
  ShowAbout();
  EXPECT_EQ(Shown.title, "Brainlark v1.1.6");
  ASSERT_EQ(Shown.lines.size(), 5u);
  EXPECT_EQ(Shown.lines[2], "Database by Fenwold");
  EXPECT_EQ(Shown.lines[3], "");
  EXPECT_EQ(WN_WindowCount(), 0);
}

TEST_F(AboutTest, DatabaseTextsFillTheirLines) {
  OpenDatabase(Fixture(
      {{"DBNM", "Rock & Roll Quiz"}, {"TITL", " - Sampler"}, {"DBAT", "Ada"}, {"CVAR", "Bea"}}));
  Script("wait 2\nkey Esc\nwait 2\nkey Enter\nwait 2\n");  // Esc does nothing here
  ShowAbout();
  EXPECT_EQ(Shown.title, "Brainlark v1.1.6 - Sampler");
  // Name, space, two credits, author, space, artist, space, rights notice.
  ASSERT_EQ(Shown.lines.size(), 9u);
  EXPECT_EQ(Shown.lines[0], "Rock & Roll Quiz");
  EXPECT_EQ(Shown.lines[1], "");
  EXPECT_EQ(Shown.lines[4], "Database by Ada");
  EXPECT_EQ(Shown.lines[5], "");
  EXPECT_EQ(Shown.lines[6], "Cover screen by Bea");
  EXPECT_EQ(Shown.lines[7], "");
  EXPECT_EQ(WN_WindowCount(), 0);
}

TEST_F(AboutTest, OverlongTitleAdditionIsCut) {
  OpenDatabase(Fixture({{"TITL", std::string(300, 'x')}}));
  EXPECT_EQ(std::string(MakeAboutTitle()), "Brainlark v1.1.6" + std::string(127 - 16, 'x'));
}

TEST_F(AboutTest, InformationScreenShowsTheWelcomeTexts) {
  OpenDatabase(SampleFixture());
  Script("wait 2\nkey Enter\nwait 2\n");
  ShowInfoScreen();
  EXPECT_EQ(Shown.title, "Brainlark v1.1.6");  // the database has no name
  ASSERT_GE(Shown.lines.size(), 12u);          // a wrapped paragraph, then ten lines
  EXPECT_EQ(Shown.lines[0].rfind("Welcome to the test quiz.", 0), 0u);
  EXPECT_EQ(Shown.lines.back(), "Line 11");
  EXPECT_EQ(WN_WindowCount(), 0);
}

TEST_F(AboutTest, InformationScreenIsTitledWithTheDatabasesName) {
  bl_test::BldFixture db = SampleFixture();
  db.AddResource("DBNM", "Test Quiz");
  OpenDatabase(db);
  Script("wait 2\nkey Enter\nwait 2\n");
  ShowInfoScreen();
  EXPECT_EQ(Shown.title, "Test Quiz");
}

TEST_F(AboutTest, InformationScreenNeedsAllElevenTexts) {
  struct Case {
    const char* missing;
    const char* message;
  } cases[] = {
      {"SW01", "AddRParaToAbout: Couldn't find resource SW01"},
      {"SW07", "AddRStringToAbout: Couldn't find resource SW07"},
  };
  for (const Case& c : cases) {
    bl_test::BldFixture db;
    db.AddQuestion("Why?", {"because"});
    db.AddResource("DBNM", "Named");
    for (int i = 1; i <= 11; ++i) {
      char tag[8];
      std::snprintf(tag, sizeof tag, "SW%02d", i);
      if (std::string(tag) != c.missing) db.AddResource(tag, "text");
    }
    TearDown();
    SetUp();
    OpenDatabase(db);
    try {
      ShowInfoScreen();
      ADD_FAILURE() << "no error for " << c.missing;
    } catch (const LB_FatalError& error) {
      EXPECT_EQ(error.message, c.message);
      EXPECT_EQ(error.exitCode, 1);
    }
  }
}
