// Ctrl+C in the terminal (SIGINT) and SIGTERM ask the game to end, as
// closing its window does: the settings are written and the program ends.
// A second signal before the game has ended ends it at once.
#pragma once

// Blocks both signals in this thread and in every thread started after it,
// and starts the one thread that waits for them (it sleeps until then).
// Once a run; the first call should come before SDL starts its threads.
void PLL_CatchQuitSignals();
