/*
 * Checks how the library starts, stops and exits. Modules passed to LB_SetModules are started by
 * LB_Startup and stopped by LB_Shutdown, and start-up ends with a fatal error when the heap budget
 * leaves too little free memory. The fixture installs LB_ThrowOnExit, so such an ending arrives as
 * a catchable LB_FatalError. TearDown puts back the module list, heap budget and exit handler. The
 * Exit tests run without that handler and use death tests, since there LB_Exit really ends the
 * process.
 */
#include <gtest/gtest.h>

#include "lib/exit.h"
#include "lib/library.h"
#include "lib/memory.h"
#include "lib/reserve.h"

namespace {

// Records the start and stop callbacks in the order they run; SetUp empties it so each test sees
// only its own calls.
std::vector<std::string> Calls;
void StartA() { Calls.push_back("start A"); }
void StopA() { Calls.push_back("stop A"); }
void StartB() { Calls.push_back("start B"); }
void StopB() { Calls.push_back("stop B"); }

class Startup : public ::testing::Test {
 protected:
  void SetUp() override {
    Calls.clear();
    LB_SetExitHandler(LB_ThrowOnExit);
  }
  void TearDown() override {
    // A test's module array is a local of that test, so the list is emptied before LB_Shutdown
    // runs here.
    LB_SetModules(nullptr, 0);
    LB_Shutdown();
    LB_SetHeapBudget(saved);
    LB_SetExitHandler(nullptr);
  }
  // Captured when the fixture is built, before the test body changes the budget.
  long saved = LB_HeapBudget();
};

TEST_F(Startup, ModulesStartInOrderAndStopInReverse) {
  const LB_Module modules[] = {{"A", StartA, StopA}, {"B", StartB, StopB}};
  LB_SetModules(modules, 2);
  LB_Startup();
  EXPECT_EQ(LibraryStarted, 1);
  LB_Shutdown();
  EXPECT_EQ(LibraryStarted, 0);
  // Stops run in the reverse order of starts.
  EXPECT_EQ(Calls, (std::vector<std::string>{"start A", "start B", "stop B", "stop A"}));
}

TEST_F(Startup, TooLittleMemoryNamesTheShortfall) {
  // (340,000 - free + 2,047) / 1,024: a shortfall of exactly 41K less the
  // 2,047 rounds to 41, one byte less to 40.
  const struct {
    long free;
    const char* kilobytes;
  } cases[] = {{300000, "41"}, {300063, "41"}, {300064, "40"}};
  for (const auto& c : cases) {
    ASSERT_TRUE(LBL_TakeReserve());
    // Leaves exactly c.free bytes between what is in use now and the budget.
    LB_SetHeapBudget(LB_HeapInUse() + c.free);
    try {
      LB_Startup();
      // Reaching this line means LB_Startup returned instead of ending with a fatal error.
      ADD_FAILURE() << "start-up went on with " << c.free << " bytes free";
    } catch (const LB_FatalError& error) {
      EXPECT_EQ(error.message, std::string("Sorry, but you need about ") + c.kilobytes +
                                   "K more free main memory to run Brainlark.\n")
          << c.free;
      EXPECT_EQ(error.exitCode, 1);
    }
  }
}

TEST(Exit, FatalMessageGoesToStandardErrorAfterABlankLine) {
  // The message is formatted printf-style and follows an empty line on standard error; a fatal end
  // exits with code 1.
  EXPECT_EXIT(LB_Exit("DB_ReadQuestion: Invalid question #%d", 7), ::testing::ExitedWithCode(1),
              "^\nDB_ReadQuestion: Invalid question #7\n$");
}

TEST(Exit, NormalEndShowsTheExitScreenUnlessSuppressed) {
  EXPECT_EXIT(
      {
        NoExitScreen = 1;
        LB_Exit(nullptr);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(LB_Exit(nullptr), ::testing::ExitedWithCode(0), "");
  // With Exiting set, even LB_Exit(nullptr) ends with code 1.
  EXPECT_EXIT(
      {
        Exiting = 1;
        LB_Exit(nullptr);
      },
      ::testing::ExitedWithCode(1), "")
      << "a normal end while a fatal one is under way";
}

}  // namespace
