// The page's side of the web backend, implemented in JavaScript
// (brainlark_library.js): the canvas, the speaker, sleeping and the page's
// messages. Called only from the web backend.
#pragma once

#include <cstdint>

extern "C" {

// Copies the area (x, y, w, h) of the 640x350 RGBA page at rgba into the
// page canvas.
void bl_page_update(const std::uint8_t* rgba, int x, int y, int w, int h);
// Shows the page canvas on the screen canvas inside (x, y, w, h), with bars
// in the border colour (0xRRGGBB) around it. sharp: nearest pixel only;
// otherwise whole pixels first, then smoothly to the size. whole: the whole
// page changed; else only (dx, dy, dw, dh).
void bl_render(int x, int y, int w, int h, std::uint32_t border, int sharp, int whole, int dx,
               int dy, int dw, int dh);
// The screen canvas's size on the page in CSS pixels, and its position.
void bl_canvas_box(double* left, double* top, double* width, double* height);
// Gives the canvas as many pixels as it covers on the display.
void bl_fit_canvas(int* width, int* height);

// Calls bl_render_due (web_backend.cpp) in ms milliseconds, once: a frame
// the pacing held back is drawn while the game sleeps.
void bl_render_later(double ms);
// Yields to the browser for ms milliseconds (forever when negative) or until
// bl_wake is called; returns 1 when woken, 0 when the time ran out.
int bl_sleep(int ms);
void bl_wake();
// A quit request from the page (tab closing, another database chosen).
int bl_quit_requested();
// Manual clock (tests): takes one of the ticks the page let pass; 0 if none.
int bl_take_tick();

// The speaker: pairs of (ticks, frequency in Hz, 0 = rest) from now on.
void bl_play_tones(const std::int32_t* pairs, int count, double tickSeconds);
void bl_stop_tones();

void bl_show_fatal(const char* message);
void bl_toggle_fullscreen();
// A game is (1) or is no longer (0) in progress.
void bl_game_in_progress(int inProgress);
// The edit field that takes typing: its text, cursor and box (CSS pixels
// within the canvas), digits only; active 0 when none does.
void bl_text_field(int active, const char* text, int cursor, int x0, int y0, int x1, int y1,
                   int digits);
}
