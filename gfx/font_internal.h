// Font details shared by the loader and the text renderer.
#pragma once

// Start of each character's glyph within a copy (rebuilt by DR_SetFont).
extern long DRL_GlyphOffsets[96];
void DRL_LoadFontFile(int number);

struct DR_Font;
// Composes the string in the scratch buffer, n bytes a row, starting at the
// given bit of byte column `column`, and inks the set bits on the drawing
// page from row `top` in the text colour.
void DRL_BlitString(const char* string, int column, int top, int n, const DR_Font& font,
                    int bitPosition);
