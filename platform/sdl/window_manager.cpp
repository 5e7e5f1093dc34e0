/*
 * Answers whether a window manager looks after the window. Only under X11 is this checked, by
 * reading the EWMH check property on the root window; every other case answers yes.
 */
#include "platform/sdl/window_manager.h"

#include <SDL_syswm.h>

#ifdef SDL_VIDEO_DRIVER_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

bool PLL_HasWindowManager(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  // When SDL cannot describe the window system, a window manager is assumed.
  if (!SDL_GetWindowWMInfo(window, &info)) return true;
#ifdef SDL_VIDEO_DRIVER_X11
  if (info.subsystem == SDL_SYSWM_X11) {
    // An EWMH window manager names its check window on the root window.
    Display* display = info.info.x11.display;
    // With only_if_exists True the atom is not created, so None means no client ever named it.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                          XA_WINDOW, &type, &format, &count, &after, &data);
    const bool found = status == Success && type == XA_WINDOW && count == 1;
    if (data) XFree(data);
    return found;
  }
#endif
  return true;  // Wayland, Windows, macOS: there is always one
}
