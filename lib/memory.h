// The program's heap, measured against a budget like the conventional memory
// of the machine it was made for. Every C++ allocation of the process counts;
// big optional blocks (cache, picture) ask first with LB_CanAllocate/LB_Alloc
// so that their "not enough memory" paths really happen when the budget is
// spent. BL_HEAP (bytes) overrides the default budget.
#pragma once

#include <cstddef>

inline constexpr long LB_DefaultHeapBudget = 640L * 1024;  // a 640K machine

long LB_HeapBudget();             // the budget in bytes
void LB_SetHeapBudget(long bytes);  // tests
long LB_HeapInUse();              // bytes the program holds now
long LB_FreeMemory();             // budget - in use, never below 0

// Allocates from the budget: nullptr when the block would not fit (or when
// size is 0, which counts as a failed allocation). Release with LB_Free.
void* LB_Alloc(std::size_t size);
void* LB_Calloc(std::size_t size);  // zero-filled
void LB_Free(void* block);
