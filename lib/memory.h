// The program's heap, measured against a budget like the conventional memory
// of the machine it was made for. Every C++ allocation of the process counts;
// big optional blocks (cache, picture) ask first with LB_CanAllocate/LB_Alloc
// so that their "not enough memory" paths really happen when the budget is
// spent. BL_HEAP (bytes) overrides the default budget.
//
// The default budget is the 640K figure plus the tables the open database
// dictates (question index, dictionary, subject and browse lists, used
// markers): a database of any size the format allows then opens and plays,
// and the free figure on the status line stays what the rest of the program
// has. A budget from BL_HEAP or LB_SetHeapBudget is strict: the tables come
// out of it like any other block.
#pragma once

#include <cstddef>

inline constexpr long LB_DefaultHeapBudget = 640L * 1024;  // a 640K machine

long LB_HeapBudget();                // the budget in bytes, tables included
void LB_SetHeapBudget(long bytes);   // a strict budget (tests)
void LB_ResetHeapBudget();           // back to BL_HEAP or the default (tests)
void LB_GrowHeapBudget(long bytes);  // moves the budget, strict or not
long LB_HeapInUse();                 // bytes the program holds now
long LB_FreeMemory();                // budget - in use, never below 0
long LB_TableMemory();               // bytes the database's tables hold now

// Allocates from the budget: nullptr when the block would not fit (or when
// size is 0, which counts as a failed allocation). Release with LB_Free.
void* LB_Alloc(std::size_t size);
void* LB_Calloc(std::size_t size);  // zero-filled
void LB_Free(void* block);

// A zero-filled table whose size the database dictates. Under the default
// budget it never fails (size 0 aside) and the budget grows by the block for
// as long as it is held; under a strict budget it is LB_Calloc. Release with
// LB_FreeTable, which also accepts null.
void* LB_CallocTable(std::size_t size);
void LB_FreeTable(void* block);
