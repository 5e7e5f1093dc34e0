// Starts the drawing, input, sound, menu, control and window modules on a
// fresh headless screen, as the program does at start-up, for harnesses
// and benchmarks that drive the toolkit in-process.
#pragma once

namespace bl_test {

void StartHeadlessToolkit();

}  // namespace bl_test
