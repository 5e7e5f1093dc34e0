// The heap's counting allocator, shared by the budgeted allocations and the
// program-wide operator new.
#pragma once

#include <cstddef>

// A block of SIZE bytes (aligned to ALIGNMENT when it is above the usual),
// counted as in use; nullptr when the system has none.
void* LBL_Take(std::size_t size, std::size_t alignment);
// The same, throwing std::bad_alloc instead of returning nullptr.
void* LBL_New(std::size_t size, std::size_t alignment = 0);
// Releases a block of LBL_Take or LBL_New; accepts nullptr.
void LBL_Give(void* block);
