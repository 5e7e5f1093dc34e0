#include "tests/game/ui_recorder.h"

#include <cstdarg>
#include <cstdio>

#include "ui/control.h"
#include "ui/window.h"

namespace {
std::vector<std::string> messages;
std::vector<std::string> titles;
unsigned char answer = 1;
int dialogs = 0;
int openWindows = 0;

Window* NewRecordedWindow() {
  ++openWindows;
  return new Window{};
}

void FreeChain(Control* control) {
  while (control != nullptr) {
    Control* next = control->next;
    delete control;
    control = next;
  }
}
}  // namespace

namespace ui_recorder {
std::vector<std::string>& Messages() { return messages; }
void SetDialogAnswer(unsigned char id) { answer = id; }
int DialogsRun() { return dialogs; }
std::vector<std::string>& DialogTitles() { return titles; }
int OpenWindows() { return openWindows; }
void Reset() {
  messages.clear();
  titles.clear();
  answer = 1;
  dialogs = 0;
}
}  // namespace ui_recorder

void WN_Printf(const char* format, ...) {
  char text[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  messages.emplace_back(text);
}

Window* WN_NewMessage(const char* text, short, short) {
  messages.push_back(std::string("window:") + text);
  return NewRecordedWindow();
}

void WN_ShowWindow(Window*, unsigned char) {}

void WN_CloseWindow(Window* window) {
  --openWindows;
  FreeChain(window->controls);
  delete window;
}

Window* WN_NewDialog(unsigned char flags, short, short, unsigned char) {
  Window* window = NewRecordedWindow();
  window->flags = flags;
  return window;
}

Control* CT_NewControl(unsigned char type, unsigned char id, short x, short y, short, short,
                       const char*, const char*, unsigned char) {
  Control* control = new Control{};
  control->type = type;
  control->id = id;
  control->x1 = x;
  control->y1 = y;
  return control;
}

void CT_AddControl(Control** chain, Control* control) {
  while (*chain != nullptr) chain = &(*chain)->next;
  *chain = control;
}

void WN_OpenDialog(Window* window, const char*) { titles.emplace_back(window->title); }

unsigned char WN_RunDialog(Window*) {
  ++dialogs;
  return answer;
}

void WN_CloseDialog(Window* window) { WN_CloseWindow(window); }
