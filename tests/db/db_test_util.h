// Shared set-up for the reader's tests: fatal errors are caught as
// LB_FatalError and every test starts and ends with the database closed.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "db/db.h"
#include "lib/exit.h"
#include "lib/memory.h"
#include "tests/support/bld_fixture.h"

class DbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LB_SetExitHandler(LB_ThrowOnExit);
    budget_ = LB_HeapBudget();
    // Fixtures themselves take memory from the budget; tests that need a
    // tight one set it.
    LB_SetHeapBudget(64L << 20);
  }
  void TearDown() override {
    DB_CloseDatabase();
    LB_SetHeapBudget(budget_);
    LB_SetExitHandler(nullptr);
  }

  // Writes BYTES as a database and opens it.
  void Open(const bl_test::Bytes& bytes) { DB_OpenDatabase(dir_.Write("TEST", bytes).c_str()); }

  // The fatal message ACTION ends with, or "(no fatal error)".
  static std::string FatalOf(const std::function<void()>& action) {
    try {
      action();
    } catch (const LB_FatalError& error) {
      EXPECT_EQ(error.exitCode, 1);
      return error.message;
    }
    return "(no fatal error)";
  }

  std::string OpenFatal(const bl_test::Bytes& bytes) {
    return FatalOf([&] { Open(bytes); });
  }

  bl_test::TempDir dir_;
  long budget_ = 0;
};
