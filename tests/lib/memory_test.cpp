#include <gtest/gtest.h>

#include "lib/memory.h"

namespace {

struct BudgetGuard {
  long saved = LB_HeapBudget();
  ~BudgetGuard() { LB_SetHeapBudget(saved); }
};

TEST(HeapBudget, BlocksComeOnlyFromWhatIsLeft) {
  BudgetGuard guard;
  LB_SetHeapBudget(LB_HeapInUse() + 10000);
  EXPECT_EQ(LB_Alloc(20000), nullptr);
  EXPECT_EQ(LB_Alloc(0), nullptr) << "an empty block counts as a failed allocation";

  long before = LB_FreeMemory();
  void* block = LB_Calloc(4000);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(static_cast<unsigned char*>(block)[3999], 0);
  EXPECT_LE(LB_FreeMemory(), before - 4000);
  LB_Free(block);
  EXPECT_EQ(LB_FreeMemory(), before);
}

TEST(HeapBudget, OrdinaryAllocationsCountButNeverFail) {
  BudgetGuard guard;
  LB_SetHeapBudget(LB_HeapInUse());
  std::vector<char> big(100000);
  EXPECT_EQ(LB_FreeMemory(), 0) << "the figure never goes below zero";
  EXPECT_GE(LB_HeapInUse(), 100000);
}

}  // namespace
