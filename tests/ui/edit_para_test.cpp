/*
 * Tests the edit field and the paragraph control by sending scripted keys and clicks to a small
 * test dialog. NumberDialog pairs one edit field of at most three characters with an OK button
 * that the field disables while its text is empty. After each Drive, a test can check both the
 * text buffer and the button's flags. The paragraph tests set text on a paragraph control and
 * compare the wrapped lines, read back in order, with the expected ones. Faulty setups are checked
 * through FatalOf, which gives back the fatal message.
 */
#include <string>
#include <vector>

#include "gfx/draw.h"
#include "lib/exit.h"
#include "platform/headless/headless.h"
#include "tests/ui/ui_fixture.h"
#include "ui/control.h"
#include "ui/edit.h"
#include "ui/font.h"
#include "ui/paragraph.h"
#include "ui/window.h"

using EditTest = UiTest;
using ParagraphTest = UiTest;

namespace {

// A number dialog: one digits-only field of up to three characters and an
// OK button that depends on it.
struct NumberDialog {
  // Four bytes hold the maxlen of 3 plus the terminator.
  char text[4] = "";
  ControlEdit edit{};
  Window* window = nullptr;
  Control* field = nullptr;
  Control* ok = nullptr;
  Control* cancel = nullptr;

  explicit NumberDialog(const char* initial, bool digitsOnly = true) {
    // snprintf with sizeof text keeps at most three characters of the initial text.
    std::snprintf(text, sizeof text, "%s", initial);
    window = TestDialog();
    field = AddTo(window, CT_NewControl(CT_EDIT, 0, 10, 10, 0, 0, "&Questions:", nullptr, 0));
    edit.maxlen = 3;
    edit.text = text;
    // Passing false leaves the field with no filter, so letters and spaces are accepted too.
    edit.filter = digitsOnly ? CT_DigitFilter : nullptr;
    CT_SetControlEdit(field, &edit);
    ok = AddTo(window, CT_NewControl(CT_DEFAULT, 1, 10, 60, 0, 0, "OK", nullptr, SC_ENTER));
    cancel = AddTo(window, CT_NewControl(CT_BUTTON, 2, 80, 60, 0, 0, "Cancel", nullptr, SC_ESC));
    // OK must exist before it can be made the dependent, and all wiring happens before the dialog
    // opens.
    edit.dependent = ok;
    OpenTestDialog(window);
  }
};

// Gathers the paragraph's wrapped lines in order, so a whole layout can be compared in one check.
std::vector<std::string> Lines(const Control* para) {
  std::vector<std::string> lines;
  for (int i = 0; i < CT_ParaLineCount(para); ++i) lines.emplace_back(CT_ParaLine(para, i));
  return lines;
}

}  // namespace

TEST_F(EditTest, FilterMaxlenAndEditingKeys) {
  NumberDialog d("");
  EXPECT_TRUE(d.ok->flags & CF_DISABLED);  // empty at the start
  struct Step {
    const char* script;
    const char* text;
  };
  // The steps run one after another on the same text. "" becomes "12" once the letter is refused,
  // and then "123". Left puts the cursor before 3, and BkSp removes 2, giving "13". Home then Del
  // removes 1, and typing 7 gives "73" with the cursor after the 7. Right and two BkSp then empty
  // the field.
  const Step steps[] = {
      {"type 1a2\n", "12"},  // letters refused
      {"type 34\n", "123"},  // the fourth character is refused
      {"key Left\nkey BkSp\n", "13"},
      {"key Home\nkey BkSp\n", "13"},  // nothing before the cursor
      {"key End\nkey Del\n", "13"},    // nothing after it
      {"key Home\nkey Del\ntype 7\n", "73"},
      {"key Right\nkey BkSp\nkey BkSp\n", ""},
  };
  for (const Step& step : steps) {
    Script(std::string(step.script) + "wait 2\n");
    Drive(d.window);
    EXPECT_STREQ(d.text, step.text) << step.script;
    // After every step, OK is disabled exactly when the text is empty.
    EXPECT_EQ((d.ok->flags & CF_DISABLED) != 0, d.text[0] == '\0') << step.script;
  }
}

TEST_F(EditTest, DependentButtonFollowsTheTextAndEnterPassesThrough) {
  NumberDialog d("5");
  EXPECT_FALSE(d.ok->flags & CF_DISABLED);
  // BkSp empties "5", so the following Enter reaches a disabled OK and ends nothing.
  Script("key BkSp\nwait 1\nkey Enter\nwait 6\n");
  EXPECT_TRUE(Drive(d.window).empty());  // OK is disabled while empty
  EXPECT_TRUE(d.ok->flags & CF_DISABLED);
  Script("type 9\nwait 1\nkey Enter\nwait 6\n");
  // After a 9 is typed, Enter fires OK, whose id is 1.
  EXPECT_EQ(Drive(d.window), std::vector<int>{1});
  EXPECT_STREQ(d.text, "9");
}

TEST_F(EditTest, SoleFieldTakesTypingUntilTheFirstTab) {
  NumberDialog d("", false);
  Script("type ab\nwait 1\n");
  Drive(d.window);
  EXPECT_STREQ(d.text, "ab");
  // Tab moves the focus from OK to Cancel; the field is no longer active.
  Script("key Tab\ntype c\nwait 1\n");
  Drive(d.window);
  EXPECT_STREQ(d.text, "ab");
  EXPECT_TRUE(d.cancel->flags & CF_FOCUSED);
  // Tab wraps to the field; now focused, it types again, Space included.
  Script("key Tab\ntype c d\nwait 1\n");
  Drive(d.window);
  EXPECT_TRUE(d.field->flags & CF_FOCUSED);
  // The field already held "ab". Typing c fills it to three characters, so the space and the d are
  // refused.
  EXPECT_STREQ(d.text, "abc");  // maxlen 3: " d" refused
}

TEST_F(EditTest, ClickAndHotKeyTakeTheFocusAndTheCursorBlinks) {
  NumberDialog d("42");
  CT_SetFocus(d.window->controls, d.cancel);
  // The click lands 30 pixels right of the field's centre, and it still moves the focus off
  // Cancel.
  Script("click " + At(CenterX(d.field) + 30, CenterY(d.field)) + "\nwait 2\n");
  Drive(d.window);
  EXPECT_TRUE(d.field->flags & CF_FOCUSED);
  EXPECT_FALSE(d.cancel->flags & CF_FOCUSED);

  // The cursor toggles every six ticks of idling.
  int toggles = 0;
  // state[1] is followed as the cursor's shown-or-hidden state. A toggle is counted on each
  // change.
  short shown = d.field->state[1];
  Script("wait 30\n");
  while (!HL_ScriptFinished()) {
    WN_DialogEvent(d.window, nullptr);
    if (d.field->state[1] != shown) {
      ++toggles;
      shown = d.field->state[1];
    }
  }
  // Thirty ticks at six ticks per toggle give five toggles. Four is allowed because the blink
  // phase at the start may not line up.
  EXPECT_GE(toggles, 4);
  EXPECT_LE(toggles, 5);

  CT_SetFocus(d.window->controls, d.ok);
  // Alt+Q is the field's hot key, taken from the underlined Q in "&Questions:".
  Script("key Alt+Q\nwait 6\n");
  Drive(d.window);
  EXPECT_TRUE(d.field->flags & CF_FOCUSED);
}

// Idle, the dialog sleeps from one blink of the cursor to the next.
TEST_F(EditTest, AnIdleWaitLastsUntilTheCursorNextBlinks) {
  NumberDialog d("42");  // the sole field blinks without the focus
  std::vector<std::uint32_t> aheadAfterBlink;
  short shown = d.field->state[1];
  // The loop is capped at 200 events and stops after three blinks are recorded.
  for (int i = 0; i < 200 && aheadAfterBlink.size() < 3; ++i) {
    WN_DialogEvent(d.window, nullptr);
    if (d.field->state[1] != shown) {
      shown = d.field->state[1];
      // The loop goes on until it next waits.
      for (const std::uint32_t blinked = HL_Ticks(); HL_Ticks() == blinked;)
        WN_DialogEvent(d.window, nullptr);
      // HL_LastWaitAhead reports how far ahead the last sleep reached. Each blink is expected to
      // be followed by a wait of 6 ticks, one blink period.
      aheadAfterBlink.push_back(HL_LastWaitAhead());
    }
  }
  EXPECT_EQ(aheadAfterBlink, (std::vector<std::uint32_t>{6, 6, 6}));
}

// Three faulty setups each end fatally with their own message. "" with maxlen 0 fails. "12345" is
// longer than maxlen 3. "WWW" is wider than the second limit, 10. Static storage lets the
// capture-free lambdas reach the buffers.
TEST_F(EditTest, SetupErrorsAreFatal) {
  EXPECT_EQ(FatalOf([] {
              static char text[4] = "";
              static ControlEdit edit{};
              edit = ControlEdit{0, 0, nullptr, nullptr, text};
              Control* c = Kept(CT_NewControl(CT_EDIT, 0, 0, 0, 0, 0, "x", nullptr, 0));
              CT_SetControlEdit(c, &edit);
            }),
            "CT_SetControlEdit: Zero maxlen");
  EXPECT_EQ(FatalOf([] {
              static char text[8] = "12345";
              static ControlEdit edit{};
              edit = ControlEdit{3, 0, nullptr, nullptr, text};
              Control* c = Kept(CT_NewControl(CT_EDIT, 0, 0, 0, 0, 0, "x", nullptr, 0));
              CT_SetControlEdit(c, &edit);
            }),
            "CT_SetControlEdit: String length exceeds maxlen");
  EXPECT_EQ(FatalOf([] {
              static char text[8] = "WWW";
              static ControlEdit edit{};
              edit = ControlEdit{5, 10, nullptr, nullptr, text};
              Control* c = Kept(CT_NewControl(CT_EDIT, 0, 0, 0, 0, 0, "x", nullptr, 0));
              CT_SetControlEdit(c, &edit);
            }),
            "CT_SetControlEdit: String width exceeds maxwidth");
}

// A tilde forces a break, and "~~" leaves an empty line. "\r\n" gives an empty line between its
// neighbours. A double space is kept inside a line. Each paragraph's height is its line count
// times the font height, and its left edge is one space width in.
TEST_F(ParagraphTest, WrapsWordsAndHonoursBreaks) {
  Window* w = TestDialog(30, 10);
  DR_SetFont(0);
  struct Case {
    const char* text;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"Hello~World", {"Hello", "World"}},
      {"two  spaces", {"two  spaces"}},
      {"line\r\nbreak", {"line", "", "break"}},
      {"a~~b", {"a", "", "b"}},
  };
  for (const Case& c : cases) {
    Control* para = AddTo(w, CT_NewControl(CT_PARA, 0, 0, 0, -1, 0, "", nullptr, 0));
    CT_SetControlPara(para, c.text);
    EXPECT_EQ(Lines(para), c.lines) << c.text;
    EXPECT_EQ(para->y2 - para->y1, static_cast<int>(c.lines.size()) * CT_FontHeight());
    EXPECT_EQ(para->x1, CT_TextWidth(" "));
  }

  // Long text wraps inside the window, each line within the available width.
  Control* para = AddTo(w, CT_NewControl(CT_PARA, 0, 0, 0, -1, 0, "", nullptr, 0));
  // The usable width is the area width less one space width on each side.
  const int available = WN_Area.width - 2 * CT_TextWidth(" ");
  CT_SetControlPara(para,
                    "The quick brown fox jumps over the lazy dog while the cat watches "
                    "from the warm windowsill and the birds sing in the old oak tree.");
  ASSERT_GE(CT_ParaLineCount(para), 2);
  std::string joined;
  for (const std::string& line : Lines(para)) {
    // Each line must be narrower than the usable width and must not end in a space. Rejoining the
    // lines with single spaces must give back the text, so wrapping only turned single spaces into
    // breaks.
    EXPECT_LT(CT_TextWidth(line.c_str()), available) << line;
    EXPECT_NE(line.back(), ' ');
    joined += (joined.empty() ? "" : " ") + line;
  }
  EXPECT_EQ(joined,
            "The quick brown fox jumps over the lazy dog while the cat watches from the "
            "warm windowsill and the birds sing in the old oak tree.");
}

// A word wider than the 10-wide window is placed on a line of its own rather than split. A nil
// paragraph text is fatal.
TEST_F(ParagraphTest, AWordWiderThanTheLineGetsALineOfItsOwn) {
  Window* w = TestDialog(10, 6);
  Control* para = AddTo(w, CT_NewControl(CT_PARA, 0, 0, 0, -1, 0, "", nullptr, 0));
  CT_SetControlPara(para, "a Pneumonoultramicroscopicsilicovolcanoconiosis b");
  EXPECT_EQ(Lines(para),
            (std::vector<std::string>{"a", "Pneumonoultramicroscopicsilicovolcanoconiosis", "b"}));
  EXPECT_EQ(FatalOf([] {
              Control* c = Kept(CT_NewControl(CT_PARA, 0, 0, 0, -1, 0, "", nullptr, 0));
              CT_SetControlPara(c, nullptr);
            }),
            "CT_SetControlPara: nil paragraph");
}
