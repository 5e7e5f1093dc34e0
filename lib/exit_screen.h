// The 80x25 farewell screen shown on a normal end.
#pragma once

#include <array>
#include <string>

inline constexpr int ExitScreenSize = 4000;
// One character byte and one attribute byte per cell, row by row.
extern const std::array<unsigned char, ExitScreenSize> ExitScreen;

// Prints the screen to standard output: with colours on a terminal, as plain
// text otherwise.
void LB_ShowExitScreen();
// The screen as text: ANSI colours and UTF-8 when colour is set.
std::string LB_RenderExitScreen(bool colour);
