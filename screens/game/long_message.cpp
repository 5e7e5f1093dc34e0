// Messages whose text may be longer than one line of the screen.
#include <cstring>

#include "game/question_layout.h"
#include "gfx/draw.h"
#include "screens/game/question_internal.h"
#include "ui/control.h"
#include "ui/font.h"
#include "ui/paragraph.h"
#include "ui/window.h"

void ShowLongMessage(const char* text) {
  if (!text) text = "";
  DR_SetFont(0);
  const int h = CT_FontHeight();
  if (QL_FitsMessageLine(CT_FontMetrics(), text)) {
    WN_Message(text, 0, 0);
    return;
  }
  // Too long for one line: a window of the same look with the text wrapped.
  const int x1 = (DR_ScreenWidth - QL_WrappedMessageWidth) / 2;
  Window* window = WN_NewWindow(nullptr, static_cast<short>(x1), 40,
                                static_cast<short>(x1 + QL_WrappedMessageWidth),
                                static_cast<short>(40 + 2 * h), 0);
  Control* para = CT_NewControl(CT_PARA, 0, 0, static_cast<short>(h / 2), -1, 0, "", nullptr, 0);
  CT_AddControl(&window->controls, para);
  CT_SetControlPara(para, text);
  const int height = (para->y2 - para->y1) + h;
  const int maxHeight = QL_WrappedMessageMaxHeight;
  const int shown = height < maxHeight ? height : maxHeight;
  window->y1 = static_cast<short>((DR_ScreenHeight - shown) / 3);
  window->y2 = static_cast<short>(window->y1 + shown);
  CT_PrepareControls(window->controls);
  WN_Acknowledge(window, nullptr);
}
