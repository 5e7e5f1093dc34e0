/*
 * Builds the about box and the information screen as titled dialogs filled from top to bottom with
 * centred labels, wrapped paragraphs and a centred OK button. Every add routine takes one y cursor
 * by reference and moves it down by the height of what it placed, so the order of the calls is the
 * order of the lines. The resource-backed routines read named texts from the database and hand a
 * missing one to LB_Exit. OpenAboutDialog disables the menus and pushes a status text, and
 * RunUntilOk restores both, so the two are always used as a pair.
 */
#include "screens/about.h"

#include <cstdio>
#include <string>

#include "db/db.h"
#include "gfx/draw.h"
#include "gfx/input.h"
#include "lib/exit.h"
#include "lib/font_file.h"
#include "lib/version.h"
#include "ui/control.h"
#include "ui/font.h"
#include "ui/menu.h"
#include "ui/paragraph.h"
#include "ui/status.h"
#include "ui/title.h"
#include "ui/window.h"

namespace {

constexpr const char* VersionText = LB_VersionTitle;
constexpr const char* CreditLines[] = {
    "Game design and programming by the Brainlark team",
    "Windows, graphics and sound by the Brainlark team",
};
constexpr const char* RightsNotice = "Copyright (c) the Brainlark authors. All rights reserved.";
constexpr const char* DefaultPublisher = "Fenwold";

// MakeAboutTitle writes here and the window's title points into it, so each call overwrites the
// title the last call returned.
char AboutTitle[128];

// Selects font 0 as a side effect, so every height measured here is font 0's, whatever font was
// current before.
short FontHeight() {
  DR_SetFont(0);
  return static_cast<short>(DR_CurrentFont->height);
}

// `format` takes the text through one %s; snprintf cuts the result at 127 characters before
// AddStringToAbout elides it to the window's width.
void AddFormatted(Window* window, const char* format, const char* text, short& cursor) {
  char line[128];
  std::snprintf(line, sizeof line, format, text);
  AddStringToAbout(window, line, cursor);
}

void AddOkButton(Window* window, short& cursor) {
  Control* ok =
      CT_NewControl(CT_DEFAULT, 1, 0, cursor, 0, 0, "&OK", "Acknowledge this dialog", SC_ENTER);
  CT_CenterControl(ok, window->x1, window->y1, window->x2, window->y2, 1, 0, 0, 0, 0, 0);
  CT_AddControl(&window->controls, ok);
  // The window's bottom follows the final cursor: the button's row, one font height and an 8-pixel
  // margin. It must therefore come after every line has been added.
  window->y2 = static_cast<short>(window->y1 + cursor + FontHeight() + 8);
}

// Shows the window until OK fires; every other event is ignored.
void RunUntilOk(Window* window) {
  CT_PrepareControls(window->controls);
  WN_ShowWindow(window, 1);
  // Only the OK button was given id 1, so only it ends the loop.
  while (WN_DialogEvent(window, nullptr) != 1) {
  }
  MN_DisableMenus(0);
  MN_PopStatus();
  WN_CloseWindow(window);
}

void OpenAboutDialog() {
  MN_DisableMenus(1);
  MN_PushStatusText("Click on the OK button or press Enter to acknowledge this dialog");
}

}  // namespace

Control* AddStringToAbout(Window* window, const char* text, short& cursor) {
  Control* label = nullptr;
  if (text) {
    // A line wider than the window (a database made for a narrower font)
    // is cut short rather than left to run out of it.
    const LB_FontMetrics font = CT_FontMetrics();
    // The room for text is the interior's width less the width LB_ControlWidth gives a two-space
    // label, its padding.
    const int room = window->x2 - window->x1 - (LB_ControlWidth(font, "  ", false));
    const std::string line = LB_ElideToWidth(font, text, room);
    label = CT_NewControl(CT_LABEL, 0, 0, cursor, 0, 0, LB_LiteralTitle(line.c_str()).c_str(),
                          nullptr, 0);
    CT_CenterControl(label, window->x1, window->y1, window->x2, window->y2, 1, 0, 0, 0, 0, 0);
    CT_AddControl(&window->controls, label);
  }
  // The cursor moves by one font height even when `text` is null, so a null text leaves a blank
  // line with no control.
  cursor = static_cast<short>(cursor + FontHeight());
  return label;
}

Control* AddRStringToAbout(Window* window, const char* tag, short& cursor) {
  ResourcePtr text(DB_ReadResource(tag));
  if (!text) LB_Exit("AddRStringToAbout: Couldn't find resource %s", tag);
  return AddStringToAbout(window, text.get(), cursor);
}

void AddParaToAbout(Window* window, const char* text, short& cursor) {
  Control* para = CT_NewControl(CT_PARA, 0, 0, cursor, -1, 0, "", "", 0);
  CT_SetControlPara(para, text);
  CT_AddControl(&window->controls, para);
  // The paragraph's height is known only after CT_SetControlPara has wrapped it, so the cursor
  // advances by the box it ends up with.
  cursor = static_cast<short>(cursor + (para->y2 - para->y1));
}

void AddRParaToAbout(Window* window, const char* tag, short& cursor) {
  ResourcePtr text(DB_ReadResource(tag));
  if (!text) LB_Exit("AddRParaToAbout: Couldn't find resource %s", tag);
  AddParaToAbout(window, text.get(), cursor);
}

const char* MakeAboutTitle() {
  // A title addition too long for the buffer is cut at its end.
  ResourcePtr addition(DB_ReadResource("TITL"));
  // Without a "TITL" resource the title is the version text alone.
  std::snprintf(AboutTitle, sizeof AboutTitle, "%s%s", VersionText, addition ? addition.get() : "");
  return AboutTitle;
}

void ShowAbout() {
  OpenAboutDialog();
  Window* window = WN_NewDialog(WF_TITLE, LB_AboutColumns, 12, 1);
  window->title = MakeAboutTitle();

  // Lines start 10 pixels down in the interior.
  short cursor = 10;
  // The database name and the blank line after it appear only when "DBNM" exists.
  if (ResourcePtr name{DB_ReadResource("DBNM")}) {
    AddStringToAbout(window, name.get(), cursor);
    AddStringToAbout(window, " ", cursor);
  }
  for (const char* credit : CreditLines) AddStringToAbout(window, credit, cursor);
  {
    ResourcePtr author(DB_ReadResource("DBAT"));
    AddFormatted(window, LB_AboutAuthorLine, author ? author.get() : DefaultPublisher, cursor);
  }
  AddStringToAbout(window, " ", cursor);
  ResourcePtr artist(DB_ReadResource("CVAR"));
  if (artist) AddFormatted(window, LB_AboutArtistLine, artist.get(), cursor);
  ResourcePtr editor(DB_ReadResource("DBED"));
  if (editor) AddFormatted(window, LB_AboutEditorLine, editor.get(), cursor);
  // The blank separator is added only when at least one of the artist and editor lines was.
  if (artist || editor) AddStringToAbout(window, " ", cursor);
  AddStringToAbout(window, RightsNotice, cursor);

  // A 46-pixel gap separates the last line from the OK button; the information screen uses 20.
  cursor = static_cast<short>(cursor + 46);
  AddOkButton(window, cursor);
  RunUntilOk(window);
}

void ShowInfoScreen() {
  OpenAboutDialog();
  Window* window = WN_NewDialog(WF_TITLE, LB_InfoColumns, 15, 1);
  // The database's name is the window's title until the window is closed.
  ResourcePtr name(DB_ReadResource("DBNM"));
  window->title = name ? name.get() : VersionText;

  short cursor = 10;
  AddRParaToAbout(window, "SW01", cursor);
  // Ten single lines follow the paragraph, tagged "SW02" to "SW11"; each tag has four characters
  // and its terminator, well within 8 bytes.
  for (int i = 2; i <= 11; ++i) {
    char tag[8];
    std::snprintf(tag, sizeof tag, "SW%02d", i);
    AddRStringToAbout(window, tag, cursor);
  }
  cursor = static_cast<short>(cursor + 20);
  AddOkButton(window, cursor);
  RunUntilOk(window);
}
