// Damage that the soak run found: a settings file or saved game whose names
// hold bytes the font cannot draw (as a failing disk leaves them) must not
// end the program when the names are shown. The program runs headless on a
// scratch copy of the data, as in the soak run.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/soak/game_run.h"
#include "tests/soak/verdict.h"

namespace {

using Bytes = std::vector<char>;

// Settings file: format 11 at 0, high-score names (128 bytes each) from 374.
constexpr std::size_t SettingsSize = 1526;
constexpr std::size_t NamesAt = 374;
// Saved game: version, 161 bytes of game state, one marker byte per question,
// then the players (490 bytes each, the name first).
constexpr std::size_t SaveFixedSize = 2 + 161 + 4 * 490;
constexpr std::size_t MarkersAt = 163;

const std::string SkipInfo = "wait 3\nkey Enter\nwait 3\n";
const std::string QuitWithEscEnter = "key Esc\nwait 3\nkey Enter\nwait 10\n";

class DamagedFiles : public ::testing::Test {
 protected:
  DamagedFiles() {
    setup_.program = BL_EXECUTABLE;
    setup_.data = BL_DATA_DIR;
    setup_.folder = ::testing::TempDir() + "bl_damaged_files." + std::to_string(getpid());
    setup_.seed = 5;
    setup_.clock = "2026-03-14 09:05:00";
  }
  ~DamagedFiles() override { std::filesystem::remove_all(setup_.folder); }

  void Prepare(const std::vector<std::string>& scripts) {
    setup_.scripts = scripts;
    ASSERT_TRUE(soak::PrepareGame(setup_));
  }

  soak::GameResult Run(int session) {
    const pid_t pid = soak::StartSession(setup_, session);
    int status = 0;
    waitpid(pid, &status, 0);
    return soak::FinishSession(setup_, session, status);
  }

  Bytes Read(const std::string& name) {
    std::ifstream in(setup_.folder + "/" + name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  void Write(const std::string& name, const Bytes& bytes) {
    std::ofstream(setup_.folder + "/" + name, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  soak::GameSetup setup_;
};

std::string Describe(const soak::GameResult& result) {
  std::string text;
  for (const std::string& problem : soak::Problems(result)) text += problem + "\n";
  return text;
}

TEST_F(DamagedFiles, HighScoreNamesWithUndrawableBytesAreShownWithoutEndingTheProgram) {
  Prepare({SkipInfo + "key Alt+H\nwait 8\nkey Enter\nwait 6\n" + QuitWithEscEnter});
  Bytes settings(SettingsSize, 0);
  settings[0] = 11;
  const std::string name = "Ann\xE3\x01x";
  std::copy(name.begin(), name.end(), settings.begin() + NamesAt);
  Write("BRAINLRK.BLC", settings);

  const soak::GameResult result = Run(0);
  EXPECT_TRUE(soak::Problems(result).empty()) << Describe(result);
  // The table is written back with the name made drawable.
  const Bytes written = Read("BRAINLRK.BLC");
  ASSERT_EQ(written.size(), SettingsSize);
  EXPECT_EQ(std::string(&written[NamesAt]), "Ann??x");
}

TEST_F(DamagedFiles, ASavedGameWithADamagedPlayerNameLoadsAndPlaysOn) {
  // First run: a two-player game, saved during the first question.
  // Later runs: the saved game, one player's name damaged, is loaded and a
  // question answered (the question window and the status window show the
  // names; the second player's turn comes after the first's).
  Prepare({SkipInfo + "key Alt+N\nwait 8\nkey Enter\nwait 8\ntype Ann\nkey Enter\nwait 8\n"
                      "type Bob\nkey Enter\nwait 8\nkey Alt+S\nwait 10\n",
           SkipInfo +
               "key Alt+L\nwait 10\nkey a\nwait 25\nkey Space\nwait 3\n"
               "key Esc\nwait 3\nkey Alt+O\nwait 25\nkey Space\nwait 3\nkey Enter\nwait 6\n" +
               QuitWithEscEnter});
  const soak::GameResult first = Run(0);
  ASSERT_TRUE(soak::Problems(first).empty()) << Describe(first);
  const Bytes saved = Read("BRAINLRK.SAV");
  ASSERT_GT(saved.size(), SaveFixedSize);
  const std::size_t questionCount = saved.size() - SaveFixedSize;
  const std::size_t firstName = MarkersAt + questionCount;
  ASSERT_EQ(std::string(&saved[firstName]), "Ann");

  const struct {
    const char* what;
    int player;
    std::string name;
  } cases[] = {
      {"undrawable byte", 0, "A\xA8n"},
      {"wider than its field", 0, std::string(59, 'W')},
      {"as long as the record holds", 1, std::string(127, 'W')},
  };
  for (const auto& c : cases) {
    Bytes save = saved;
    std::fill_n(save.begin() + static_cast<long>(firstName + c.player * 490), 128, '\0');
    std::copy(c.name.begin(), c.name.end(),
              save.begin() + static_cast<long>(firstName + c.player * 490));
    Write("BRAINLRK.SAV", save);
    const soak::GameResult second = Run(1);
    EXPECT_TRUE(soak::Problems(second).empty()) << c.what << ": " << Describe(second);
    const soak::Progress progress = soak::CountResults(second.toneLog);
    EXPECT_EQ(progress.rightAnswers + progress.wrongAnswers, 1)
        << c.what << ": the loaded game went on";
  }
}

}  // namespace
