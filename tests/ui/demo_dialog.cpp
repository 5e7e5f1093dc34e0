/*
 * Builds a test dialog that holds one control of each kind. The group, list and edit controls are
 * wired to records the caller owns in DemoRecords, so tests can read and change their selection
 * and text after building. DemoDialogBuild adds the controls in order. Later rows are placed from
 * the paragraph's bottom edge and the font height, so the order of setup calls matters.
 * DemoDialogRun builds, opens and runs the dialog, and hands the window back through its out
 * parameter. DemoControl finds a control by its id.
 */
#include "tests/ui/demo_dialog.h"

#include <cstdio>

#include "gfx/draw.h"
#include "gfx/input.h"
#include "ui/control.h"
#include "ui/font.h"
#include "ui/paragraph.h"
#include "ui/window.h"

namespace {

// One word for each list item, in item order. The list's count is set to DemoWordCount, so every
// item index it draws has an entry.
const char* const Words[DemoWordCount] = {
    "apple",   "birch",   "cedar",   "daisy",  "elm",   "fern",   "ginkgo", "hazel",
    "iris",    "juniper", "kale",    "laurel", "maple", "nettle", "oak",    "poppy",
    "quince",  "rose",    "sage",    "thyme",  "ulmus", "violet", "willow", "yarrow",
    "zinnia",  "aster",   "basil",   "clover", "dill",  "endive", "fennel", "garlic",
    "heather", "ivy",     "jasmine", "kelp",   "lilac", "mint",   "nutmeg", "olive"};

// Row callback for the word list. It draws count rows starting at item first, each rowHeight tall,
// downward from y. For example, with first 5, y 100 and rowHeight 12, i 2 draws item 7 with its
// top at 124.
void DrawWordRows(ControlList* list, short x, short y, short first, short count) {
  DR_SetFont(0);
  for (short i = 0; i < count; ++i) {
    short item = static_cast<short>(first + i);
    short top = static_cast<short>(y + i * list->rowHeight);
    // Only the selected row gets a filled rectangle in colour 15 across the list's width, behind
    // its text.
    if (item == list->selected)
      DR_Rect(15, static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(top),
              static_cast<std::uint16_t>(x + list->width),
              static_cast<std::uint16_t>(top + list->rowHeight));
    DR_SetTextColor(0);
    DR_PenX = static_cast<std::uint16_t>(x + 2);
    // The pen sits on the row's last pixel line, one above the next row's top, and 2 pixels in
    // from the left edge.
    DR_PenY = static_cast<std::int16_t>(top + list->rowHeight - 1);
    DR_DrawString(Words[item]);
  }
}

// Returns the control it adds, so a caller can chain a flag change onto the new control, as the
// Sound check box does.
Control* Add(Window* window, Control* control) {
  CT_AddControl(&window->controls, control);
  return control;
}

}  // namespace

// Looks up a control among the window's controls by its DEMO_ id.
Control* DemoControl(Window* window, unsigned char id) {
  return CT_FindControl(window->controls, id);
}

Window* DemoDialogBuild(DemoRecords& records) {
  Window* window = WN_NewDialog(WF_TITLE, 60, 17, 0);
  window->title = "Every Control";
  // Row spacing below is measured in font heights, so the layout follows the current font.
  const short h = CT_FontHeight();

  // The paragraph goes first because its bottom edge, known only after CT_SetControlPara wraps the
  // text, sets where the first row starts.
  Control* para = Add(window, CT_NewControl(CT_PARA, 0, 0, 2, -1, 0, "", nullptr, 0));
  CT_SetControlPara(para,
                    "Each kind of control in one dialog.~Tab moves the focus, and Alt "
                    "with an underlined letter picks  a control.");

  const short row = static_cast<short>(para->y2 + 6);
  Control* name = Add(window, CT_NewControl(CT_EDIT, DEMO_NAME, 8, row, 0, 0,
                                            "&Name:", "Type a name of up to 12 letters", 0));
  // A maxlen of 12 fits nameText's 13 bytes with the terminator. The initial "Ada" is within the
  // limit.
  records.name.maxlen = 12;
  records.name.text = records.nameText;
  CT_SetControlEdit(name, &records.name);

  Control* time = Add(
      window, CT_NewControl(CT_BOX, DEMO_TIME, 330, row, 0, 0, "Time left - 00:30", nullptr, 0));
  (void)time;

  // The second row starts one font height plus 16 pixels below the first row.
  const short second = static_cast<short>(row + h + 16);
  Control* level = Add(window, CT_NewControl(CT_GROUP, DEMO_LEVEL, 8, second, 0, 0, "&Level",
                                             "Choose how hard the questions are", 0));
  records.level.count = 3;
  // Item 1, "Intermediate", starts out selected.
  records.level.selected = 1;
  records.level.items[0] = {"Beginner", "True or false", 0, 0, 0, 0, 0};
  records.level.items[1] = {"Intermediate", "Multiple choice", 0, 0, 0, 0, 0};
  records.level.items[2] = {"Advanced", "Type the answer", 0, 0, 0, 0, 0};
  CT_SetControlGroup(level, &records.level);

  // The check boxes are stacked under the group. This uses level->y2, which is valid only after
  // CT_SetControlGroup has sized the group.
  Add(window, CT_NewControl(CT_CHECK, DEMO_SOUND, 8, static_cast<short>(level->y2 + 8), 0, 0,
                            "&Sound", "Beeps and buzzes", 0))
      ->flags |= CF_TICKED;
  Control* timer =
      Add(window, CT_NewControl(CT_CHECK, DEMO_TIMER, 8, static_cast<short>(level->y2 + 8 + h + 6),
                                0, 0, "&Timer", "Timed questions", 0));
  timer->flags |= CF_TICKED | CF_DISABLED;

  Control* words = Add(window, CT_NewControl(CT_LIST, DEMO_WORDS, 200, second, 0, 0, "&Words",
                                             "Pick a word; double click to accept", 0));
  // There are 40 items, with 7 visible rows, each one font height tall.
  records.words.count = DemoWordCount;
  records.words.rows = 7;
  records.words.rowHeight = h;
  records.words.width = 110;
  records.words.rowRoutine = DrawWordRows;
  CT_SetControlList(words, &records.words);

  Add(window, CT_NewControl(CT_LABEL, 0, 350, second, 0, 0, "A plain label", nullptr, 0));

  // The buttons sit one font height plus 6 pixels above the bottom of WN_Area.
  const short buttons = static_cast<short>(WN_Area.height - h - 6);
  // Enter and Esc act as the shortcuts of OK and Cancel.
  Control* ok = Add(window, CT_NewControl(CT_DEFAULT, DEMO_OK, 330, buttons, 0, 0, "OK",
                                          "Accept the dialog", SC_ENTER));
  Control* cancel = Add(window, CT_NewControl(CT_BUTTON, DEMO_CANCEL, 390, buttons, 0, 0, "Cancel",
                                              "Leave without changes", SC_ESC));
  Control* help = Add(window, CT_NewControl(CT_BUTTON, DEMO_HELP, 470, buttons, 0, 0, "&Help",
                                            "Not available here", 0));
  help->flags |= CF_DISABLED;
  (void)cancel;
  // OK becomes the edit field's dependent. The edit tests show that a dependent button is disabled
  // while the text is empty.
  records.name.dependent = ok;
  // A double click on a word returns DEMO_OK through this default control, as the list test
  // checks.
  records.words.defaultControl = ok;
  return window;
}

// The window is stored through the out parameter before it is opened, so the caller still holds it
// after WN_RunDialog returns the id that ended the dialog.
unsigned char DemoDialogRun(DemoRecords& records, Window** window) {
  *window = DemoDialogBuild(records);
  WN_OpenDialog(*window, "Try every control; Enter accepts, Esc cancels");
  return WN_RunDialog(*window);
}
