// The few write methods every drawing routine is built from, on 640x350
// pages of one byte per pixel. Areas are given in byte columns (8 pixels)
// and rows, and are cut at the screen's edges.
#pragma once

#include <cstdint>

// Pixels s..e-1 of a byte column, bit 7 = pixel 0 (built by DRL_SetMode).
extern std::uint8_t DRL_PixelMasks[8][8];
void DRL_BuildPixelMasks();

// Every pixel of the byte columns takes the colour.
void DRL_FillColumns(std::uint8_t* page, int column, int columns, int row, int rows,
                     std::uint8_t colour);
// Pixels whose bit is set in the mask take the colour, others keep theirs.
void DRL_FillMasked(std::uint8_t* page, int column, int row, int rows, std::uint8_t mask,
                    std::uint8_t colour);
// One byte of 8 pixels: set bits take the colour (text, masked fills).
void DRL_WriteMaskedByte(std::uint8_t* page, int column, int row, std::uint8_t mask,
                         std::uint8_t colour);
void DRL_CopyArea(const std::uint8_t* from, std::uint8_t* to, int column, int columns, int row,
                  int rows);

// The cursor's part of the screen update: erase without looking at the lock.
void DRL_EraseCursor();
// Forgets a drawn cursor (the pages were cleared under it).
void DRL_ForgetCursor();
