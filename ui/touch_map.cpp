// What a touch screen and an on-screen keyboard are told of the screen: the
// menu bar's items and the top window's controls a finger may mean, and the
// edit field that takes typing. Asked by the platform between events.
#include <cstring>

#include "gfx/input.h"
#include "ui/control.h"
#include "ui/edit.h"
#include "ui/group.h"
#include "ui/menu.h"
#include "ui/title.h"
#include "ui/window.h"

namespace {

Window* Top() {
  const int count = WN_WindowCount();
  return count > 0 ? WN_WindowAt(count - 1) : nullptr;
}

const char* TextOf(const Control* control) { return control->title ? control->title->text : ""; }

bool Shown(unsigned char type) { return type != CT_BOX && type != CT_LABEL && type != CT_PARA; }

int TouchTargets(IN_TouchTarget* out, int max) {
  int count = MN_TouchTargets(out, max);
  const Window* window = Top();
  if (!window) return count;
  const short ox = window->x1, oy = window->y1;
  auto add = [&](int x0, int y0, int x1, int y1, int landX, int landY, const char* label) {
    if (count >= max) return;
    out[count++] = IN_TouchTarget{static_cast<std::int16_t>(ox + x0),
                                  static_cast<std::int16_t>(oy + y0),
                                  static_cast<std::int16_t>(ox + x1),
                                  static_cast<std::int16_t>(oy + y1),
                                  static_cast<std::int16_t>(landX),
                                  static_cast<std::int16_t>(landY),
                                  false,
                                  label};
  };
  for (const Control* c = window->controls; c; c = c->next) {
    if (const Control* partner = c->touchPartner) {
      if (partner->flags & CF_DISABLED) continue;
      add(c->x1, c->y1, c->x2, c->y2, ox + (partner->x1 + partner->x2) / 2,
          oy + (partner->y1 + partner->y2) / 2, TextOf(partner));
      continue;
    }
    if ((c->flags & CF_DISABLED) || !Shown(c->type)) continue;
    if (c->type == CT_GROUP && c->data) {
      // Each item is a target of its own: a finger may mean any of them.
      const auto* group = static_cast<const ControlGroup*>(c->data);
      for (int i = 0; i < group->count && i < CT_MaxGroupItems; ++i) {
        const ControlGroupItem& item = group->items[i];
        add(c->x1 + item.x1, c->y1 + item.y1, c->x1 + item.x2, c->y1 + item.y2, -1, -1,
            item.text ? item.text : "");
      }
      continue;
    }
    add(c->x1, c->y1, c->x2, c->y2, -1, -1, TextOf(c));
  }
  return count;
}

bool TypingField(IN_TextField* out) {
  Window* window = Top();
  return window && CTL_TypingField(window->controls, window->x1, window->y1, out);
}

}  // namespace

void CTL_InstallTouchMap() { IN_SetScreenQueries(TouchTargets, TypingField); }
