/*
 * Counts heap use against a budget: each block is tallied by its usable size, and LB_Alloc refuses
 * any request beyond what is left. The base budget is read once, from BL_HEAP or the default. With
 * the default, tables are allocated without a check and the budget grows by their size, which
 * offsets their share of use. A BL_HEAP or test budget is strict, and tables count against it like
 * any other block.
 */
#include "lib/memory.h"
#include "lib/memory_internal.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

std::atomic<long> HeapInUse{0};
std::atomic<long> HeapBase{-1};   // the budget without tables; -1 until read
std::atomic<bool> Strict{false};  // BL_HEAP or a test set the budget
std::atomic<long> TableBytes{0};  // what the database's tables hold

// Caches the base on the first call; a negative or non-numeric BL_HEAP keeps the default and a
// non-strict budget.
long LBL_ReadBase() {
  long base = HeapBase.load();
  if (base >= 0) return base;
  base = LB_DefaultHeapBudget;
  bool strict = false;
  if (const char* env = std::getenv("BL_HEAP")) {
    char* end = nullptr;
    long value = std::strtol(env, &end, 10);
    if (end != env && value >= 0) {
      base = value;
      strict = true;
    }
  }
  Strict = strict;
  HeapBase = base;
  return base;
}

long LBL_ReadBudget() {
  const long base = LBL_ReadBase();
  return Strict ? base : base + TableBytes.load();
}

}  // namespace

void* LBL_Take(std::size_t size, std::size_t alignment) {
  // aligned_alloc needs a size that is a multiple of the alignment, so 100 bytes at alignment 64
  // become 128.
  void* block = alignment > alignof(std::max_align_t)
                    ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                    : std::malloc(size ? size : 1);
  // The usable size can exceed the request. LBL_Give subtracts the same figure, so the count
  // returns to its starting value once every block is freed.
  if (block) HeapInUse += static_cast<long>(malloc_usable_size(block));
  return block;
}

void LBL_Give(void* block) {
  if (!block) return;
  HeapInUse -= static_cast<long>(malloc_usable_size(block));
  std::free(block);
}

void* LBL_New(std::size_t size, std::size_t alignment) {
  void* block = LBL_Take(size, alignment);
  if (!block) throw std::bad_alloc();
  return block;
}

long LB_HeapBudget() { return LBL_ReadBudget(); }
void LB_SetHeapBudget(long bytes) {
  Strict = true;
  HeapBase = bytes;
}
// Makes the next read take BL_HEAP or the default again; Strict is reset only by that read.
void LB_ResetHeapBudget() { HeapBase = -1; }
void LB_GrowHeapBudget(long bytes) { HeapBase = LBL_ReadBase() + bytes; }
long LB_TableMemory() { return TableBytes.load(); }
long LB_HeapInUse() { return HeapInUse.load(); }

long LB_FreeMemory() {
  long free = LBL_ReadBudget() - HeapInUse.load();
  return free > 0 ? free : 0;
}

void* LB_Alloc(std::size_t size) {
  if (size == 0 || static_cast<long>(size) > LB_FreeMemory()) return nullptr;
  return LBL_Take(size, 0);
}

void* LB_Calloc(std::size_t size) {
  void* block = LB_Alloc(size);
  if (block) std::memset(block, 0, size);
  return block;
}

void LB_Free(void* block) { LBL_Give(block); }

void* LB_CallocTable(std::size_t size) {
  LBL_ReadBase();
  if (size == 0) return nullptr;
  void* block = Strict ? LB_Alloc(size) : LBL_Take(size, 0);
  if (!block) return nullptr;
  std::memset(block, 0, size);
  // Counted whatever the budget, so the figure stays right when a test
  // switches between a strict and the default budget.
  TableBytes += static_cast<long>(malloc_usable_size(block));
  return block;
}

void LB_FreeTable(void* block) {
  if (!block) return;
  TableBytes -= static_cast<long>(malloc_usable_size(block));
  LBL_Give(block);
}
