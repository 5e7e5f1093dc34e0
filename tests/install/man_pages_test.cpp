// The manual pages against the programs: every option or switch a
// program's --help names is in its manual page, and every one the page
// describes is in --help, so neither falls behind the other. And bl answers
// --help and --version as a modern command does.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

struct Output {
  int exitCode = -1;
  std::string text;
};

Output RunCommand(const std::string& command) {
  Output out;
  if (std::FILE* pipe = popen((command + " 2>&1").c_str(), "r")) {
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) out.text += buffer;
    const int status = pclose(pipe);
    out.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  return out;
}

std::string Slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The options of --help: the words that open its indented lines and look
// like "-x", "--word" or "/WORD", with the ones that follow after commas.
std::set<std::string> HelpOptions(const std::string& help) {
  static const std::regex line(
      R"(^  (-{1,2}[a-z][a-z-]*|/[A-Z]+)((?:, (?:-{1,2}[a-z][a-z-]*|/[A-Z]+))*))");
  static const std::regex more(R"(-{1,2}[a-z][a-z-]*|/[A-Z]+)");
  std::set<std::string> options;
  std::istringstream lines(help);
  for (std::string text; std::getline(lines, text);) {
    std::smatch m;
    if (!std::regex_search(text, m, line)) continue;
    options.insert(m[1]);
    const std::string rest = m[2];
    for (std::sregex_iterator i(rest.begin(), rest.end(), more), end; i != end; ++i)
      options.insert(i->str());
  }
  return options;
}

// The options a manual page describes: the words that open the tagged
// paragraphs (.TP) of its OPTIONS and SWITCHES sections, with the ones the
// same line joins with ", ".
std::set<std::string> ManOptions(const std::string& page) {
  static const std::regex word(R"(-{1,2}[a-z][a-z-]*|/[A-Z]+)");
  std::set<std::string> options;
  std::istringstream lines(page);
  bool inOptions = false, tagged = false;
  for (std::string text; std::getline(lines, text);) {
    if (text.rfind(".SH", 0) == 0) {
      inOptions =
          text.find("OPTIONS") != std::string::npos || text.find("SWITCHES") != std::string::npos;
      continue;
    }
    if (!inOptions) continue;
    if (text == ".TP") {
      tagged = true;
      continue;
    }
    if (!tagged) continue;
    tagged = false;
    // Roff escapes the minus sign: "\-\-help" is --help.
    const std::string plain = std::regex_replace(text, std::regex(R"(\\-)"), "-");
    for (std::sregex_iterator i(plain.begin(), plain.end(), word), end; i != end; ++i)
      options.insert(i->str());
  }
  return options;
}

TEST(ManPages, NameTheOptionsTheProgramsHelpNames) {
  const struct {
    const char* program;
    const char* page;
  } tools[] = {
      {"startup/bl", "bl.6"}, {"tools/bldc/bldc", "bldc.1"}, {"tools/bldump/bldump", "bldump.1"}};
  for (const auto& tool : tools) {
    const Output help = RunCommand(std::string(BL_BUILD_DIR "/") + tool.program + " --help");
    EXPECT_EQ(help.exitCode, 0) << tool.program << " --help\n" << help.text;
    const std::set<std::string> inHelp = HelpOptions(help.text);
    const std::set<std::string> inPage =
        ManOptions(Slurp(std::string(BL_SOURCE_DIR "/dist/man/") + tool.page));
    EXPECT_GE(inHelp.size(), 3u) << tool.program << " --help names almost nothing:\n" << help.text;
    for (const std::string& option : inHelp)
      EXPECT_TRUE(inPage.count(option)) << option << " missing from " << tool.page;
    for (const std::string& option : inPage) {
      EXPECT_TRUE(inHelp.count(option))
          << option << " in " << tool.page << " but not in " << tool.program << " --help";
    }
  }
}

TEST(ManPages, BlAnswersHelpAndVersionBeforeItStarts) {
  const Output version = RunCommand(BL_BUILD_DIR "/startup/bl --version");
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.text, "Brainlark v1.1.6 by the Brainlark developers\n");
  for (const char* option : {"--help", "-h", "OCEAN --help"}) {
    const Output help = RunCommand(std::string(BL_BUILD_DIR "/startup/bl ") + option);
    EXPECT_EQ(help.exitCode, 0) << option;
    EXPECT_EQ(help.text.rfind("Usage: bl [switches] [name]\n", 0), 0u) << option << "\n"
                                                                       << help.text;
  }
  // The game's own short usage stays as it was.
  const Output usage = RunCommand(BL_BUILD_DIR "/startup/bl /");
  EXPECT_EQ(usage.exitCode, 1);
  EXPECT_NE(usage.text.find("\tIf you don't specify a name, Brainlark will look for *.BLD"),
            std::string::npos);
}

}  // namespace
