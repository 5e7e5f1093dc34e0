// The player status window as a player reads it: each player's name starts
// under "Name" and each number stands centred under its heading, with one
// player and with four, the longest names and the widest numbers. Measured
// on the screen's pixels: the header's words and each line's black text.
#include <cstdio>
#include <string>
#include <vector>

#include "game/records.h"
#include "gfx/draw.h"
#include "gfx/video.h"
#include "platform/headless/headless.h"
#include "screens/game/status_window.h"
#include "tests/e2e/game_screen_fixture.h"
#include "ui/font.h"
#include "ui/window.h"

namespace {

struct Stretch {
  int left, right;  // ink columns, inclusive
  double Centre() const { return (left + right) / 2.0; }
};

// The runs of black pixels in rows [top, bottom) between x0 and x1, split
// where more than `gap` columns hold none (a heading's own space is less).
std::vector<Stretch> InkStretches(int top, int bottom, int x0, int x1, int gap) {
  const std::uint8_t* page = HL_VisiblePage();
  std::vector<Stretch> found;
  int blank = gap + 1;
  for (int x = x0; x < x1; ++x) {
    bool ink = false;
    for (int y = top; y < bottom && !ink; ++y) ink = page[y * 640 + x] == 0;
    if (!ink) {
      ++blank;
      continue;
    }
    if (blank > gap) found.push_back({x, x});
    found.back().right = x;
    blank = 0;
  }
  return found;
}

TEST_F(GameScreenTest, StatusColumnsStandUnderTheirHeadings) {
  bl_test::BldFixture db;
  db.AddQuestion("Which river flows through Paris?", {"Seine", "Loire"});
  OpenDatabase(db, LEVEL_INTERMEDIATE);
  for (const int players : {1, 4}) {
    GameState.playerCount = static_cast<std::int16_t>(players);
    GameState.currentPlayer = 0;
    for (int p = 0; p < players; ++p) {
      std::snprintf(Players[p].name, sizeof Players[p].name, "%s",
                    std::string(PlayerNameSize - 1, 'W').c_str());
      PlayerStats& s = Players[p].stats;
      s.questionNumber = 998;
      s.correct = s.missed = s.hints = 999;
      s.bonuses = 99;
      s.score = static_cast<std::int16_t>(p % 2 ? -32768 : 32767);
    }
    OpenStatusWindow(players);
    DR_PresentVisible();
    const Window* w = StatusWindow;
    const int h = CT_FontHeight();
    const int space = CT_TextWidth(" ");
    // The header in the title strip: seven headings two spaces or more apart.
    const std::vector<Stretch> headings =
        InkStretches(w->y1 - 10 - h + 2, w->y1 - 6, w->x1 - 8, w->x2 + 8, space + 2);
    ASSERT_EQ(headings.size(), 7u) << players << " players";
    for (int p = 0; p < players; ++p) {
      const std::vector<Stretch> line =
          InkStretches(w->y1 + p * h, w->y1 + (p + 1) * h, w->x1, w->x2, space + 2);
      ASSERT_EQ(line.size(), 7u) << "player " << p + 1 << " of " << players;
      EXPECT_NEAR(line[0].left, headings[0].left, 1) << "the name under \"Name\"";
      for (int column = 1; column < 7; ++column) {
        EXPECT_NEAR(line[column].Centre(), headings[column].Centre(), 1)
            << "column " << column << ", player " << p + 1 << " of " << players;
      }
    }
    CloseStatusWindow();
  }
}

}  // namespace
