// The window toolkit started once on the headless backend for fuzz targets
// that load what the screens show: fatal ends become LB_FatalError, every
// message window is answered with Enter and its text kept.
#pragma once

#include <string>
#include <vector>

#include "fuzz/support/scratch.h"

// Starts the toolkit the first time; later calls only clear the messages.
void FuzzToolkitStart();
// Closes every window and status text a run left behind.
void FuzzToolkitReset();
// The texts of the message windows answered since the last start or reset.
const std::vector<std::string>& FuzzToolkitMessages();
