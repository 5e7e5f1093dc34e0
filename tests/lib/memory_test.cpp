/*
 * Checks the heap budget the LB_ allocators keep: blocks are refused once they would pass it,
 * ordinary allocations are counted but never refused, and database tables are counted apart under
 * the default budget. Each test saves the budget in a BudgetGuard, which puts it back when the
 * test's scope ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "lib/memory.h"

namespace {

struct BudgetGuard {
  long saved = LB_HeapBudget();
  ~BudgetGuard() { LB_SetHeapBudget(saved); }
};

TEST(HeapBudget, BlocksComeOnlyFromWhatIsLeft) {
  BudgetGuard guard;
  // Only 10000 bytes remain, so a 20000-byte block is refused.
  LB_SetHeapBudget(LB_HeapInUse() + 10000);
  EXPECT_EQ(LB_Alloc(20000), nullptr);
  EXPECT_EQ(LB_Alloc(0), nullptr) << "an empty block counts as a failed allocation";

  long before = LB_FreeMemory();
  void* block = LB_Calloc(4000);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(static_cast<unsigned char*>(block)[3999], 0);
  // Free memory falls by at least the 4000 bytes asked for, and freeing gives back exactly what
  // was taken.
  EXPECT_LE(LB_FreeMemory(), before - 4000);
  LB_Free(block);
  EXPECT_EQ(LB_FreeMemory(), before);
}

TEST(HeapBudget, OrdinaryAllocationsCountButNeverFail) {
  BudgetGuard guard;
  // Nothing remains, yet the vector's ordinary allocation still succeeds and is counted.
  LB_SetHeapBudget(LB_HeapInUse());
  std::vector<char> big(100000);
  EXPECT_EQ(LB_FreeMemory(), 0) << "the figure never goes below zero";
  EXPECT_GE(LB_HeapInUse(), 100000);
}

}  // namespace

namespace {

// The database's tables never fail under the default budget and leave the
// free figure where it was; under a strict budget they are ordinary blocks.
TEST(HeapBudget, TablesRaiseTheDefaultBudgetButNotAStrictOne) {
  if (std::getenv("BL_HEAP")) GTEST_SKIP() << "BL_HEAP sets a strict budget";
  BudgetGuard guard;
  LB_ResetHeapBudget();
  EXPECT_GE(LB_HeapBudget(), LB_DefaultHeapBudget);
  const long free = LB_FreeMemory();
  const long tables = LB_TableMemory();
  // Under the default budget a 2 MiB table succeeds and is zeroed; it raises LB_TableMemory, not
  // the free figure.
  void* table = LB_CallocTable(2L * 1024 * 1024);  // far beyond 640K
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(static_cast<unsigned char*>(table)[2L * 1024 * 1024 - 1], 0);
  EXPECT_EQ(LB_FreeMemory(), free);
  EXPECT_GE(LB_TableMemory(), tables + 2L * 1024 * 1024);
  EXPECT_EQ(LB_CallocTable(0), nullptr) << "an empty table counts as a failed allocation";
  LB_FreeTable(table);
  EXPECT_EQ(LB_FreeMemory(), free);
  EXPECT_EQ(LB_TableMemory(), tables);

  // With 10000 bytes left, a 20000-byte table fails and a 4000-byte one leaves at most 6000.
  LB_SetHeapBudget(LB_HeapInUse() + 10000);
  EXPECT_EQ(LB_CallocTable(20000), nullptr);
  void* small = LB_CallocTable(4000);
  ASSERT_NE(small, nullptr);
  EXPECT_LE(LB_FreeMemory(), 6000) << "a table comes out of a strict budget";
  LB_FreeTable(small);
}

}  // namespace
