#include "tools/bldc/encode/bundled_humor.h"

#include <cstdio>
#include <filesystem>
#include <set>

#include "db/db.h"
#include "lib/exit.h"
#include "tools/bldc/encode/icon_file.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kBundledDatabase = "BRAINLRK.BLD";

// The comment tags a humor rule's text names: its indicator, unless VOID.
std::string Indicator(const std::string& rule) {
  const std::string tag = rule.substr(0, rule.find_first_of(" \t"));
  return tag == "VOID" ? "" : tag;
}

// The bundled database, open for as long as the object lives; the reader's
// fatal errors become exceptions meanwhile.
class OpenBundled {
 public:
  explicit OpenBundled(const std::string& path) : handler_(LB_GetExitHandler()) {
    LB_SetExitHandler(LB_ThrowOnExit);
    fs::path base(path);
    base.replace_extension();
    try {
      DB_OpenDatabase(base.string().c_str());
    } catch (...) {
      Close();
      throw;
    }
  }
  ~OpenBundled() { Close(); }
  OpenBundled(const OpenBundled&) = delete;
  OpenBundled& operator=(const OpenBundled&) = delete;

 private:
  void Close() {
    DB_CloseDatabase();
    LB_SetExitHandler(handler_);
  }
  LB_ExitHandler handler_;
};

}  // namespace

std::vector<std::string> BundledHumorPlaces(const std::string& exeDir) {
  return BundledDataPlaces(exeDir, kBundledDatabase);
}

bool AddBundledHumor(const std::string& path, Corpus& corpus, std::string& error) {
  std::vector<std::string> rules;
  std::vector<std::pair<std::string, std::string>> comments;  // tag, text
  try {
    OpenBundled open(path);
    std::set<std::string> named;
    auto name = [&](const std::string& tag) {
      if (tag.empty() || !named.insert(tag).second) return;
      ResourcePtr text(DB_ReadResource(tag.c_str()));
      if (!text) return;  // the checks say which comment is missing
      comments.emplace_back(tag, text.get());
    };
    for (int n = 0; n < 100; ++n) {
      char tag[8];
      std::snprintf(tag, sizeof tag, "HQ%02d", n);
      ResourcePtr rule(DB_ReadResource(tag));
      if (!rule) break;
      rules.emplace_back(rule.get());
      name(Indicator(rules.back()));
    }
    // A comment of "*" names a list of comments, one of which is picked.
    for (std::size_t c = 0; c < comments.size(); ++c) {
      const std::string text = comments[c].second;
      if (text.empty() || text[0] != '*') continue;
      std::size_t start = 1;
      while (start <= text.size()) {
        const std::size_t end = text.find(' ', start);
        name(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
      }
    }
  } catch (const LB_FatalError& e) {
    error = "cannot read the bundled humor set " + path + ": " + e.message;
    return false;
  }
  if (rules.empty()) {
    error = "the bundled database " + path + " has no humor rules";
    return false;
  }
  for (const SourceResource& r : corpus.resources)
    for (const auto& [tag, text] : comments)
      if (r.tag == tag) {
        error =
            "the sources define " + tag + ", a comment of the bundled humor set; it is left out";
        return false;
      }
  // The texts are the game's 7-bit ones, so they read back as written.
  for (const std::string& rule : rules)
    corpus.humor.push_back({path, {corpus.texts.Keep(rule), 0}});
  for (const auto& [tag, text] : comments)
    corpus.resources.push_back({path, tag, {corpus.texts.Keep(text), 0}});
  return true;
}
