// The mouse cursor, drawn on the visible page over whatever is shown; the
// input layer moves it with the mouse.
#pragma once

#include <cstdint>

extern std::uint8_t DR_CursorHide;  // cursor drawn only while 0

void DR_SetCursorShape(int shape);
void DR_RemoveCursor();
void DR_RestoreCursor();
void DR_MoveCursor(std::int16_t x, std::int16_t y);
