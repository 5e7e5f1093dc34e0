// The window's own icon (what task bars show): the lark drawing of the
// desktop icon, enlarged by whole pixels.
#pragma once

#include <SDL.h>

void PLL_SetAppIcon(SDL_Window* window);
