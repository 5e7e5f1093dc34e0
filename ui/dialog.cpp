// The modal dialog loop every screen runs.
#include "gfx/input.h"
#include "ui/control.h"
#include "ui/menu.h"
#include "ui/status.h"
#include "ui/window.h"

void WN_OpenDialog(Window* window, const char* status) {
  MN_PushStatusText(status);
  MN_DisableMenus(1);
  CT_PrepareControls(window->controls);
  WN_ShowWindow(window, 1);
}

unsigned char WN_DialogEvent(Window* /*window*/, IN_Event* event) {
  const IN_Event* next = IN_GetEvent(EV_ALL);
  if (event) *event = *next;
  const IN_Event current = *next;
  Window* target = WN_EventWindow(&current);
  // Clicks outside the top window's interior, or on windows below it, do nothing.
  if (!target || target != WN_TopWindow()) return 0;
  return CT_DispatchEvent(target->controls, &current);
}

unsigned char WN_RunDialog(Window* window) {
  while (true) {
    unsigned char id = WN_DialogEvent(window, nullptr);
    if (id == 1 || id == 2) return id;
  }
}

void WN_CloseDialog(Window* window) {
  MN_DisableMenus(0);
  MN_PopStatus();
  WN_CloseWindow(window);
}
