// bldc killed while it writes a database leaves the old .BLD or the new one
// whole, never a part of one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/bldc/bldc_test_util.h"
#include "tests/support/kill_while_writing.h"

TEST(CrashSafety, DatabaseIsOldOrNewWhenBldcIsKilledWhileWriting) {
  bl_test::TempDir dir;
  const std::string sources[2] = {
      "subject: Space\nQ: Which planet is red?\n+ Mars\n- Venus\n",
      "subject: Rivers\nQ: Which river flows through Cairo?\n+ The Nile\n- The Danube\n- The "
      "Amazon\n"
      "Q: Which river flows through Vienna?\n+ The Danube\n- The Seine\n"};
  const auto write = [&](int version) {
    Diagnostics diags;
    if (!bldc_test::Compile(dir, {{"quiz.blq", sources[version]}}, diags)) std::_Exit(3);
  };
  constexpr int Kills = 25;
  const bl_test::KillResult result =
      bl_test::KillWhileWriting(dir.path() + "/OUT.BLD", write, Kills, 56, 20000);
  EXPECT_TRUE(result.faults.empty()) << result.faults.front();
  EXPECT_EQ(result.whole, Kills);
  EXPECT_GT(result.kills, 0);
}
