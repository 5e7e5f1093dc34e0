// Whether a window manager looks after our window. Without one (a bare X
// server, a kiosk), asking for full screen changes nothing on the screen,
// so the backend enlarges the window itself.
#pragma once

#include <SDL.h>

bool PLL_HasWindowManager(SDL_Window* window);
