// The soak run's own parts: the generator writes scripts the headless
// backend accepts, the same for the same seed, and the verdict reads tone
// logs and standard error right.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/headless/headless.h"
#include "tests/soak/script_generator.h"
#include "tests/soak/verdict.h"

namespace {

TEST(SoakScripts, EveryScriptParsesAndASeedAlwaysGivesTheSameOnes) {
  std::set<std::string> distinct;
  for (std::uint32_t seed = 1; seed <= 400; ++seed) {
    const std::vector<std::string> scripts = soak::MakeScripts(seed);
    ASSERT_FALSE(scripts.empty());
    for (const std::string& script : scripts) {
      std::string error;
      ASSERT_TRUE(HL_LoadScriptText(script, "seed " + std::to_string(seed), &error))
          << error << "\n"
          << script;
    }
    ASSERT_EQ(scripts, soak::MakeScripts(seed));
    distinct.insert(scripts.front());
    const std::string clock = soak::MakeClockStart(seed);
    ASSERT_EQ(clock.size(), 19u) << clock;
  }
  EXPECT_GT(distinct.size(), 390u);
}

// The normal build (g++) and the sanitizer build (clang) must play the same
// games: a failing seed has to replay in either. Function arguments are
// evaluated in a different order by the two compilers, which once made the
// clicks and clocks differ; the fingerprint of the first fifty games catches
// that. When the generator is changed on purpose, put the new value here.
TEST(SoakScripts, AreTheSameWhicheverCompilerBuiltThem) {
  std::uint64_t hash = 1469598103934665603ull;  // FNV-1a
  const auto mix = [&hash](std::uint64_t value) { hash = (hash ^ value) * 1099511628211ull; };
  for (std::uint32_t seed = 1; seed <= 50; ++seed) {
    for (const std::string& script : soak::MakeScripts(seed))
      for (unsigned char c : script) mix(c);
    for (unsigned char c : soak::MakeClockStart(seed)) mix(c);
    const soak::GameVariant variant = soak::MakeVariant(seed);
    mix(static_cast<std::uint64_t>(variant.heap));
    mix(variant.leftOut.size());
    mix(variant.damageBetweenSessions);
    for (const std::string& option : variant.switches)
      for (unsigned char c : option) mix(c);
  }
  EXPECT_EQ(hash, 0x7e26a4968323f36eull) << std::hex << "new fingerprint 0x" << hash;
  EXPECT_EQ(soak::MakeClockStart(1), "2026-06-30 23:59:10");
}

TEST(SoakVerdict, CountsRightAndWrongResultsInAToneLog) {
  const struct {
    const char* log;
    int right, wrong;
  } cases[] = {
      {"", 0, 0},
      {"10 170\n11 341\n12 682\n13 0\n", 1, 0},
      {"10 99\n32 0\n50 170\n51 341\n52 682\n53 0\n", 1, 1},
      // the bonus sound's 170 Hz is not a right answer
      {"10 341\n11 170\n12 341\n13 682\n14 1364\n15 0\n20 170\n21 341\n22 682\n", 1, 0},
      {"5 1193\n6 0\n7 99\n", 0, 1},
  };
  for (const auto& c : cases) {
    const soak::Progress progress = soak::CountResults(c.log);
    EXPECT_EQ(progress.rightAnswers, c.right) << c.log;
    EXPECT_EQ(progress.wrongAnswers, c.wrong) << c.log;
  }
}

TEST(SoakVerdict, OnlyACleanExitWithASilentStandardErrorAndSettingsWrittenPasses) {
  std::string settings(1526, '\0');
  settings[0] = 11;
  const struct {
    int exitCode;
    const char* err;
    std::string settings;
    const char* named;  // expected in the problem, or null when clean
  } cases[] = {
      {0, "", settings, nullptr},
      {0, "", "", "settings file of 0 bytes"},
      {0, "", settings.substr(0, 1000), "settings file of 1000 bytes"},
      {0, "", "\x0A" + settings.substr(1), "format 11"},
      {3, "headless: the program still runs 1000 ticks after script s.txt ended\n", "",
       "exit code 3"},
      {1, "==12==ERROR: AddressSanitizer: heap-use-after-free on address\n", "",
       "AddressSanitizer"},
      {1, "==12==ERROR: LeakSanitizer: detected memory leaks\n", "", "leak"},
      {1, "ui/list.cpp:40:7: runtime error: index 13 out of bounds\n", "", "UndefinedBehavior"},
      {0, "\nDB_ReadQuestion: Invalid question #7\n", settings, "DB_ReadQuestion"},
      {152, "", "", "exit code 152"},
  };
  for (const auto& c : cases) {
    soak::GameResult result;
    result.exitCode = c.exitCode;
    result.err = c.err;
    result.settings = c.settings;
    const std::vector<std::string> problems = soak::Problems(result);
    if (!c.named) {
      EXPECT_TRUE(problems.empty()) << c.err;
      continue;
    }
    std::string all;
    for (const std::string& p : problems) all += p + "\n";
    EXPECT_NE(all.find(c.named), std::string::npos) << all;
  }
}

}  // namespace
