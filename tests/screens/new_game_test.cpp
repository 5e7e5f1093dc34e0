// The new-game dialogs: the player count and question count, then one
// player dialog per player with name, subjects and own options.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "db/db.h"
#include "game/records.h"
#include "screens/new_game.h"
#include "tests/screens/screens_fixture.h"
#include "ui/control.h"
#include "ui/group.h"
#include "ui/status.h"
#include "ui/title.h"
#include "ui/window.h"

namespace {

enum { Ok = 1, Cancel = 2, Name = 4, PreviousPlayer = 10, Customize = 12, FirstSubject = 25 };

// Per player dialog title: whether Previous Player and Ok were grey.
struct PlayerSeen {
  std::string title;
  bool previousGrey;
  bool okGrey;
  bool operator==(const PlayerSeen&) const = default;
};
std::vector<PlayerSeen> Seen;
std::vector<int> LeftEdges;  // x of each subject box, first time seen

void WatchPlayers(Window* top) {
  if (!top || !top->title || std::strncmp(top->title, "Player ", 7) != 0) return;
  PlayerSeen now{top->title, ScreensTest::Disabled(top, PreviousPlayer),
                 ScreensTest::Disabled(top, Ok)};
  if (Seen.empty() || !(Seen.back() == now)) Seen.push_back(now);
  if (LeftEdges.empty())
    for (int k = 0; k < SubjectCount; ++k)
      LeftEdges.push_back(ScreensTest::Find(top, FirstSubject + k)->x1);
}

}  // namespace

class NewGameTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    OpenDatabase(SampleFixture());
    Seen.clear();
    LeftEdges.clear();
    Watch = WatchPlayers;
    PlayerCountGroup.selected = 1;
  }
};

TEST_F(NewGameTest, EveryPlayerIsAskedInTurn) {
  // An empty name stands for "Player %d".
  Script("wait 2\ntype Ann\nkey Enter\nwait 2\nkey Enter\nwait 2\ntype Cy\nkey Enter\nwait 2\n");
  ASSERT_TRUE(PlayerSetupDialog(3));
  const std::vector<PlayerSeen> expected = {
      {"Player 1", true, false}, {"Player 2", false, false}, {"Player 3", false, false}};
  EXPECT_EQ(Seen, expected);
  EXPECT_STREQ(Players[0].name, "Ann");
  EXPECT_STREQ(Players[1].name, "Player 2");
  EXPECT_STREQ(Players[2].name, "Cy");
  EXPECT_TRUE(SameOptions(Players[1].options, DefaultOptions));
  EXPECT_EQ(WN_WindowCount(), 0);
}

TEST_F(NewGameTest, PreviousPlayerKeepsWhatWasEntered) {
  // Player 2 unticks the first subject, goes back, and finds player 1 as
  // stored; coming forward again shows player 2's entries.
  Script(
      "wait 2\ntype Ann\nkey Enter\nwait 2\ntype Bo\nkey Tab\nkey Tab\nkey Space\nwait 2\n"
      "key Alt+P\nwait 2\nkey Enter\nwait 2\nkey Enter\nwait 2\n");
  ASSERT_TRUE(PlayerSetupDialog(2));
  EXPECT_STREQ(Players[0].name, "Ann");
  EXPECT_STREQ(Players[1].name, "Bo");
  EXPECT_EQ(Players[0].subjectChosen[0], 1);
  EXPECT_EQ(Players[1].subjectChosen[0], 0);
  EXPECT_EQ(Players[1].subjectChosen[1], 1);
}

TEST_F(NewGameTest, OkIsGreyWhileNoSubjectIsTicked) {
  // Tab past the name field and Customize Setup to the first subject, then
  // untick all seven and tick the last again.
  std::string script = "wait 2\nkey Tab\nkey Tab\n";
  for (int k = 0; k < 7; ++k) script += "key Space\nwait 1\nkey Tab\n";
  script += "wait 2\nkey Shift+Tab\nkey Space\nwait 2\nkey Enter\nwait 2\n";
  Script(script);
  ASSERT_TRUE(PlayerSetupDialog(1));
  ASSERT_GE(Seen.size(), 2u);
  EXPECT_FALSE(Seen.front().okGrey);
  bool sawGrey = false;
  for (const PlayerSeen& seen : Seen) sawGrey |= seen.okGrey;
  EXPECT_TRUE(sawGrey);
  EXPECT_FALSE(Seen.back().okGrey);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(Players[0].subjectChosen[k], 0) << k;
  EXPECT_EQ(Players[0].subjectChosen[6], 1);
}

TEST_F(NewGameTest, SevenSubjectsMakeTwoAlignedColumns) {
  Script("wait 2\nkey Esc\nwait 2\n");
  EXPECT_FALSE(PlayerSetupDialog(1));
  ASSERT_EQ(LeftEdges.size(), 7u);
  for (int k = 1; k < 4; ++k) EXPECT_EQ(LeftEdges[k], LeftEdges[0]);
  for (int k = 5; k < 7; ++k) EXPECT_EQ(LeftEdges[k], LeftEdges[4]);
  EXPECT_LT(LeftEdges[0], LeftEdges[4]);
}

TEST_F(NewGameTest, CustomSetupChangesOnlyThisPlayer) {
  // Alt+S opens "Custom setup for Bo"; Alt+S there unticks Sound.
  Script(
      "wait 2\nkey Enter\nwait 2\ntype Bo\nkey Alt+S\nwait 2\nkey Alt+S\nwait 2\nkey Enter\nwait "
      "2\n"
      "key Enter\nwait 2\n");
  const GameOptions before = DefaultOptions;
  ASSERT_TRUE(PlayerSetupDialog(2));
  EXPECT_EQ(Players[1].options.sound, 0);
  EXPECT_EQ(Players[0].options.sound, 1);
  EXPECT_TRUE(SameOptions(DefaultOptions, before));
  const std::vector<std::string>& titles = Titles;
  EXPECT_NE(std::find(titles.begin(), titles.end(), "Custom setup for Bo"), titles.end());
}

TEST_F(NewGameTest, CancelKeepsThePlayersAlreadyAccepted) {
  Script("wait 2\ntype Ann\nkey Enter\nwait 2\ntype Bo\nkey Enter\nwait 2\nkey Esc\nwait 2\n");
  EXPECT_FALSE(PlayerSetupDialog(3));
  EXPECT_STREQ(Players[0].name, "Ann");
  EXPECT_STREQ(Players[1].name, "Bo");
}

TEST_F(NewGameTest, ZeroQuestionsIsRefusedAndCancelStartsNoGame) {
  // Three players chosen with Alt+P; "000" questions is refused with a
  // message (keys typed while it shows are discarded, hence the wait); then 10 questions lead to
  // the first player's dialog, where Cancel ends everything.
  Script(
      "wait 2\nkey Alt+P\nwait 2\nkey BkSp\nkey BkSp\ntype 000\nkey Enter\nwait 20\n"
      "key BkSp\nkey BkSp\nkey BkSp\ntype 10\nkey Enter\nwait 2\nkey Esc\nwait 2\n");
  NewGameDialog();
  EXPECT_EQ(Messages, std::vector<std::string>{
                          "You must enter a non-zero number for the number of questions"});
  EXPECT_EQ(PlayerCountGroup.selected, 2);
  ASSERT_FALSE(Seen.empty());
  EXPECT_EQ(Seen.front().title, "Player 1");
  EXPECT_EQ(WN_WindowCount(), 0);
}

namespace {

// The boxes' titles as the dialog shows them, and the status line's texts
// in turn.
std::vector<std::string> SubjectTitles;
std::vector<std::string> StatusTexts;
void RecordSubjectsAndStatus(Window* top) {
  const char* text = MN_StatusText();
  if (text && (StatusTexts.empty() || StatusTexts.back() != text)) StatusTexts.push_back(text);
  if (!top || !top->title || std::strncmp(top->title, "Player ", 7) != 0 || !SubjectTitles.empty())
    return;
  for (int k = 0; k < SubjectCount; ++k)
    SubjectTitles.push_back(ScreensTest::Find(top, FirstSubject + k)->title->text);
}

}  // namespace

// Thirty-one long subject names that differ only at their end, in three
// columns: each box is cut in the middle so that its end still shows, and
// the whole name is in the status line while the box has the focus.
TEST_F(NewGameTest, LongSimilarSubjectsKeepTheirEndsAndShowWholeWithTheFocus) {
  bl_test::BldFixture db;
  for (int k = 1; k <= 31; ++k) {
    const int q = db.AddQuestion("Question " + std::to_string(k) + "?", {"no", "yes"});
    db.AddSubject("Wide subject name WWWWWWWWWWWWWWWWWWWW " + std::to_string(k),
                  {static_cast<std::uint16_t>(q)});
  }
  OpenDatabase(db);
  SubjectTitles.clear();
  StatusTexts.clear();
  Watch = RecordSubjectsAndStatus;
  // Tab from the name to Customize Setup, then to the first subject.
  Script("wait 3\nkey Tab\nwait 2\nkey Tab\nwait 3\nkey Esc\nwait 2\n");
  EXPECT_FALSE(PlayerSetupDialog(1));
  ASSERT_EQ(SubjectTitles.size(), 31u);
  for (int k = 1; k <= 31; ++k) {
    const std::string& title = SubjectTitles[k - 1];
    const std::string end = " " + std::to_string(k) + " ";  // titles carry a space each side
    EXPECT_NE(title.find("..."), std::string::npos) << title << " was not cut";
    EXPECT_EQ(title.compare(title.size() - end.size(), end.size(), end), 0)
        << title << " lost its end";
  }
  EXPECT_NE(
      std::find(StatusTexts.begin(), StatusTexts.end(), "Wide subject name WWWWWWWWWWWWWWWWWWWW 1"),
      StatusTexts.end());
}
