/*
 * Checks how a device error is answered: quietly retried, put to the user in a dialog titled with
 * the drive or device, or ended with an abort. The fixture swaps in Dialog, which records each
 * title in Asked and answers with AnswerAbort, and marks the library as started.
 * CriticalErrorActive is a global the handler leaves set after an abort, so tests that abort reset
 * it themselves.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "lib/critical.h"
#include "lib/device_error.h"
#include "lib/library.h"

namespace {

// Dialog is a plain function, so what it saw and how it answers live in these globals.
std::vector<std::string> Asked;
bool AnswerAbort = false;
bool Dialog(const char* message) {
  Asked.emplace_back(message);
  return AnswerAbort;
}

class CriticalError : public ::testing::Test {
 protected:
  void SetUp() override {
    Asked.clear();
    AnswerAbort = false;
    LB_SetCriticalErrorDialog(Dialog);
    // Without this the hook is never reached and the answer is abort, as
    // BeforeTheLibraryRunsTheAnswerIsAbort shows.
    LibraryStarted = 1;
    LBL_InstallCriticalErrorHandler();
  }
  void TearDown() override {
    LibraryStarted = 0;
    LB_SetCriticalErrorDialog(nullptr);
  }
};

TEST_F(CriticalError, DialogTitleNamesTheDriveOrDevice) {
  struct Case {
    unsigned short code, ax;
    const char* title;
  } cases[] = {
      {2, 0x1001, "Error on Drive B"},
      {0, 0x1000, "Drive A is Write Protected"},
      {2, 0x9000, "Device Error"},
  };
  for (const Case& c : cases) {
    Asked.clear();
    // The user answers retry, so the handler returns LB_RETRY and clears CriticalErrorActive.
    EXPECT_EQ(LB_CriticalErrorHandler({c.code, c.ax, 3}), LB_RETRY);
    ASSERT_EQ(Asked.size(), 1u);
    EXPECT_EQ(Asked[0], c.title);
    EXPECT_EQ(CriticalErrorActive, 0);
  }
}

TEST_F(CriticalError, TwentyQuietRetriesThenTheDialog) {
  // The first 20 calls retry without a dialog; the 21st asks.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(LB_CriticalErrorHandler({2, 0x1001, 1}), LB_RETRY);
  EXPECT_TRUE(Asked.empty());
  EXPECT_EQ(LB_CriticalErrorHandler({2, 0x1001, 1}), LB_RETRY);
  EXPECT_EQ(Asked.size(), 1u);
  EXPECT_EQ(CriticalErrorRetries, 20) << "asking the user starts the count again";
}

TEST_F(CriticalError, AbortPrintsTheTitleAndStaysActive) {
  AnswerAbort = true;
  testing::internal::CaptureStdout();
  EXPECT_EQ(LB_CriticalErrorHandler({2, 0x1001, 3}), LB_ABORT);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error on Drive B\r\n");
  EXPECT_EQ(CriticalErrorActive, 1);
  // The abort left it at 1, and it is cleared by hand so the next test does not start with it set.
  CriticalErrorActive = 0;
}

TEST_F(CriticalError, NoRetryAllowedOrMustAbortSkipsTheDialog) {
  testing::internal::CaptureStdout();
  // Neither call asks the user; together they print one title and one termination line.
  EXPECT_EQ(LB_CriticalErrorHandler({2, 0x0001, 3}), LB_ABORT);
  EXPECT_EQ(LB_CriticalErrorHandler({2, 0x1001, 5}), LB_ABORT);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Error on Drive B\r\nMS-DOS critical error required termination\r\n");
  EXPECT_TRUE(Asked.empty());
  CriticalErrorActive = 0;
}

TEST_F(CriticalError, BeforeTheLibraryRunsTheAnswerIsAbort) {
  LibraryStarted = 0;
  // Before the library runs, the dialog answers true, meaning abort, without calling the hook.
  EXPECT_TRUE(LB_CriticalErrorDialog("Error on Drive C"));
  EXPECT_TRUE(Asked.empty());
}

TEST_F(CriticalError, FileFailuresTheUserCanMendAskFirst) {
  struct Case {
    int error;
    const char* title;  // null: an ordinary failure, nothing asked
  } cases[] = {
      {EROFS, "Drive C is Write Protected"},
      {EIO, "Error on Drive C"},
      {ENOMEDIUM, "Error on Drive C"},
      {EACCES, nullptr},
      {ENOSPC, nullptr},
      {ENOENT, nullptr},
  };
  for (const Case& c : cases) {
    Asked.clear();
    // True means the user was asked and chose retry; write-protect, I/O and no-medium errors ask,
    // while permission, full-disk and missing-file errors return false at once.
    EXPECT_EQ(LB_RetryDeviceError(c.error), c.title != nullptr) << c.error;
    if (c.title) {
      ASSERT_EQ(Asked.size(), 1u);
      EXPECT_EQ(Asked[0], c.title);
    } else {
      EXPECT_TRUE(Asked.empty());
    }
  }
}

TEST_F(CriticalError, AbortOnAFileFailureEndsTheProgram) {
  AnswerAbort = true;
  // The abort ends the process, so this runs as a death test whose child must exit with code 1.
  EXPECT_EXIT(LB_RetryDeviceError(EROFS), ::testing::ExitedWithCode(1), "");
}

}  // namespace
