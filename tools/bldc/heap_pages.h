// bldc's memory is one short burst, freed only at exit: it is served from
// a heap of large pages where the system offers them.
#pragma once

#include <cstddef>

// Sets the heap up for a run that will hold about BYTES at its peak.
void UseLargeHeapPages(std::size_t bytes);
