// Starts the drawing, input, sound, menu, control and window modules on a
// fresh headless screen, as the program does at start-up, for the tests'
// fixtures, harnesses and benchmarks that drive the toolkit in-process.
#pragma once

namespace bl_test {

// The screen, keyboard, mouse and timer on the headless platform, with the
// calendar pinned (2026-03-14 09:05): once per process or test suite.
void StartHeadlessDevices();

// A clean toolkit on them for each test: an empty screen and event queue,
// the mouse at the corner, the default palette, fresh menus, controls and
// windows.
void ResetHeadlessToolkit();

// Both, for harnesses that start once.
void StartHeadlessToolkit();

}  // namespace bl_test
