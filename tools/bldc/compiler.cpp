#include "tools/bldc/compiler.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "db/extras_format.h"
#include "game/answer.h"
#include "lib/memory.h"
#include "tools/bldc/fit_checks.h"
#include "tools/bldc/bld_writer.h"
#include "tools/bldc/browse.h"
#include "tools/bldc/bundled_humor.h"
#include "tools/bldc/dictionary.h"
#include "tools/bldc/icon_file.h"
#include "tools/bldc/play_marks.h"
#include "tools/bldc/readers.h"

namespace {

// The browse words may take this share of the dictionary block; the rest
// is for the pieces of text.
constexpr std::size_t kBrowseShare = kDictionaryBudget / 4;

void Report(const CompileProgress& progress, const char* stage, std::size_t done, std::size_t total) {
  if (progress) progress(stage, done, total);
}

// Writes BYTES to PATH by way of a temporary file in the same directory.
bool WriteAtomically(const std::string& path, const std::vector<unsigned char>& bytes, std::string& error) {
  std::string temp = path + ".XXXXXX";
  std::vector<char> name(temp.begin(), temp.end());
  name.push_back('\0');
  int fd = mkstemp(name.data());
  if (fd < 0) {
    error = std::string("cannot create a temporary file beside it: ") + std::strerror(errno);
    return false;
  }
  std::size_t written = 0;
  while (written < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    written += static_cast<std::size_t>(n);
  }
  // No fsync: like a linker's output, the file is rebuilt when a crash
  // loses it; the rename alone keeps a half-written file from ever showing.
  bool ok = written == bytes.size();
  if (!ok) error = std::string("write failed: ") + std::strerror(errno);
  if (close(fd) != 0 && ok) {
    ok = false;
    error = std::string("write failed: ") + std::strerror(errno);
  }
  // mkstemp makes the file private; a database is an ordinary file.
  if (ok) {
    mode_t mask = umask(0);
    umask(mask);
    chmod(name.data(), 0666 & ~mask);
  }
  if (ok && std::rename(name.data(), path.c_str()) != 0) {
    ok = false;
    error = std::string("cannot rename the temporary file: ") + std::strerror(errno);
  }
  if (!ok) std::remove(name.data());
  return ok;
}

// The icon file to copy beside the output, "" for none; reports why not.
std::string IconSource(const CompileRequest& request, const std::string& target, Diagnostics& diags,
                       CompileStats* stats) {
  std::string note, source;
  switch (request.icons) {
    case IconChoice::None:
      return "";
    case IconChoice::Own:
      if (!std::ifstream(request.iconFile, std::ios::binary)) {
        diags.Error(request.iconFile, 0, "cannot open the icon file given with --icons");
        return "";
      }
      source = request.iconFile;
      note = target + " (from " + source + ")";
      break;
    case IconChoice::Bundled:
      if (std::ifstream(target, std::ios::binary)) {
        note = target + " (kept as it was)";
        break;
      }
      source = FindBundledIcons(request.iconPlaces);
      if (source.empty()) {
        std::string places;
        for (const std::string& p : request.iconPlaces) places += (places.empty() ? "" : ", ") + p;
        diags.Warning(target, 0, "the bundled icon set was not found (looked for " + places +
                                     "); the game will start without Icon Bonuses. Give one with --icons FILE");
        return "";
      }
      note = target + " (the bundled icon set)";
      break;
  }
  if (stats) stats->icons = note;
  return source;
}

// The about box's name and author: those the command line gives, over the
// sources'; without any, the output file's name and the sources' authors.
void NameTheDatabase(const CompileRequest& request, Corpus& corpus, CompileStats* stats) {
  auto has = [&](const char* tag) {
    return std::any_of(corpus.resources.begin(), corpus.resources.end(),
                       [&](const SourceResource& r) { return r.tag == tag; });
  };
  auto give = [&](const char* tag, const std::string& text, const char* option) {
    if (text.empty()) return;
    std::erase_if(corpus.resources, [&](const SourceResource& r) { return r.tag == tag; });
    corpus.resources.push_back({option, tag, {corpus.texts.Keep(text), 0}});
  };
  give("DBNM", request.title, "--title");
  give("DBAT", request.author, "--author");
  if (!has("DBNM")) {
    std::string name = std::filesystem::path(request.output).stem().string();
    std::replace(name.begin(), name.end(), '_', ' ');
    if (name.size() > TextLimits::aboutLine) name.resize(TextLimits::aboutLine);
    corpus.resources.push_back({request.output, "DBNM", {corpus.texts.Keep(name), 0}});
    if (stats) stats->defaultName = name;
  }
  if (!has("DBAT")) {
    constexpr std::size_t kAuthorMax = TextLimits::aboutLine - 12;  // after "Database by "
    std::string author = "the authors of its sources";
    if (request.inputs.size() == 1) {
      const std::string one = "the authors of " + std::filesystem::path(request.inputs[0]).filename().string();
      if (one.size() <= kAuthorMax) author = one;
    }
    corpus.resources.push_back({request.output, "DBAT", {corpus.texts.Keep(author), 0}});
    if (stats) stats->defaultAuthor = author;
  }
}

// Adds the bundled humor set to sources that have no humor rules.
void AddHumor(const CompileRequest& request, Corpus& corpus, Diagnostics& diags, CompileStats* stats) {
  if (request.humor != HumorChoice::Bundled || !corpus.humor.empty() || request.humorPlaces.empty()) return;
  const std::string place = FindBundledIcons(request.humorPlaces);
  std::string error;
  if (place.empty()) {
    std::string places;
    for (const std::string& p : request.humorPlaces) places += (places.empty() ? "" : ", ") + p;
    diags.Warning(request.output, 0, "the bundled humor set was not found (looked for " + places +
                                         "); Humor mode will have nothing to say");
  } else if (!AddBundledHumor(place, corpus, error)) {
    diags.Warning(request.output, 0, error + "; Humor mode will have nothing to say");
  } else if (stats) {
    stats->humor = "the bundled set (" + std::to_string(corpus.humor.size()) + " rules, from " + place + ")";
  }
}

// The questions'' accepted forms, as the pieces of one stream.
void AddExtras(const CheckedDatabase& db, BldWriter& writer) {
  std::vector<DB_QuestionExtras> records;
  for (std::size_t n = 0; n < db.questions.size(); ++n)
    if (!db.questions[n].forms.empty() || db.questions[n].playMark)
      records.push_back({static_cast<std::uint16_t>(n), db.questions[n].playMark, db.questions[n].forms});
  const std::vector<unsigned char> stream = DB_EncodeExtras(records);
  for (std::size_t at = 0, piece = 0; at < stream.size(); at += DB_ExtrasPieceMax, ++piece) {
    if (piece >= static_cast<std::size_t>(DB_ExtrasPieceLimit))
      throw std::length_error("the accepted forms take more than " + std::to_string(DB_ExtrasPieceLimit) + " resources");
    char tag[5];
    DB_ExtrasTag(static_cast<int>(piece), tag);
    const std::size_t size = std::min(DB_ExtrasPieceMax, stream.size() - at);
    writer.AddResource(tag, std::string(stream.begin() + static_cast<long>(at), stream.begin() + static_cast<long>(at + size)));
  }
}

// Settles the questions' forms, judged with the elimination list the game
// will use beside OUTPUT.
FormCounts Forms(CheckedDatabase& db, const Corpus& corpus, const std::string& output, bool derive, Diagnostics& diags) {
  const long budget = LB_HeapBudget();
  LB_SetHeapBudget(LB_HeapInUse() + budget);
  ReadEliminationFile(LintEliminationFile(output).c_str());
  LB_SetHeapBudget(budget);
  FormCounts counts = SettleForms(db, corpus, derive, diags);
  JudgedTexts judged;
  for (CheckedQuestion& q : db.questions) q.playMark = PlayMarkOf(q, judged);
  ClearElimination();
  return counts;
}

}  // namespace

std::vector<unsigned char> BuildDatabase(const CheckedDatabase& db, CompileStats* stats,
                                         const CompileProgress& progress) {
  Report(progress, "browse index", 0, 1);
  std::vector<BrowseWord> browse = ChooseBrowseWords(db, kBrowseShare);
  if (browse.empty()) {
    // The game needs one browse word at least: the first word of the first question.
    const std::string& text = db.questions.front().question;
    std::size_t start = 0;
    while (start < text.size() && !std::isalnum(static_cast<unsigned char>(text[start]))) ++start;
    std::size_t end = start;
    while (end < text.size() && std::isalnum(static_cast<unsigned char>(text[end]))) ++end;
    std::string word = text.substr(start, std::min<std::size_t>(end - start, kBrowseWordMax));
    if (word.empty()) word = text.substr(0, 1);
    browse.push_back({word, {0}});
  }

  Report(progress, "dictionary", 0, 1);
  std::vector<std::string_view> texts;
  texts.reserve(db.questions.size() * 8);
  for (const CheckedQuestion& q : db.questions) {
    texts.push_back(q.question);
    if (q.hasHint) texts.push_back(q.hint);
    if (q.hasReference) texts.push_back(q.reference);
    for (const std::string& a : q.answers) texts.push_back(a);
  }
  std::vector<std::string> whole = db.subjects;
  for (const BrowseWord& b : browse) whole.push_back(b.word);
  Dictionary dict = Dictionary::Build(texts, whole);

  BldWriter writer;
  writer.SetDictionary(dict.Words());
  const std::size_t total = db.questions.size();
  std::size_t text = 0;  // the texts were handed to the dictionary in this order
  for (std::size_t n = 0; n < total; ++n) {
    if (n % 4096 == 0) Report(progress, "questions", n, total);
    const CheckedQuestion& q = db.questions[n];
    BldWriter::Slots slots{};
    slots[DB_SlotQuestion] = dict.Encoded(text++);
    if (q.hasHint) slots[DB_SlotHint] = dict.Encoded(text++);
    if (q.hasReference) slots[DB_SlotReference] = dict.Encoded(text++);
    for (std::size_t a = 0; a < q.answers.size(); ++a) slots[DB_FirstAnswerSlot + a] = dict.Encoded(text++);
    writer.AddQuestion(slots);
  }
  Report(progress, "questions", total, total);

  std::vector<std::vector<std::uint16_t>> bySubject(db.subjects.size());
  for (std::size_t n = 0; n < total; ++n)
    bySubject[db.questions[n].subject].push_back(static_cast<std::uint16_t>(n));
  for (std::size_t s = 0; s < db.subjects.size(); ++s) writer.AddSubject(dict.IdOf(db.subjects[s]), bySubject[s]);
  for (const BrowseWord& b : browse) writer.AddBrowseWord(dict.IdOf(b.word), b.questions);
  for (const CheckedResource& r : db.resources) writer.AddResource(r.tag, r.text);
  AddExtras(db, writer);

  std::vector<unsigned char> image = writer.Finish();
  if (stats) {
    stats->questions = total;
    stats->subjects = db.subjects.size();
    stats->browseWords = browse.size();
    stats->browseWordsInTenOrMore = static_cast<std::size_t>(std::count_if(
        browse.begin(), browse.end(), [](const BrowseWord& b) { return b.questions.size() >= 10; }));
    std::vector<bool> reached(total, false);
    stats->browsePostings = 0;
    for (const BrowseWord& b : browse) {
      stats->browsePostings += b.questions.size();
      for (std::uint16_t q : b.questions) reached[q] = true;
    }
    stats->browseQuestions = static_cast<std::size_t>(std::count(reached.begin(), reached.end(), true));
    stats->dictionaryWords = dict.Words().size();
    stats->dictionaryBytes = dict.BlockSize() + 4;
    stats->dataBytes = writer.DataAreaSize();
    stats->fileBytes = image.size();
  }
  return image;
}

bool CompileFiles(const CompileRequest& request, Diagnostics& diags, CompileStats* stats) {
  if (request.inputs.empty()) {
    diags.Error("", 0, "no input files");
    return false;
  }
  diags.SetSkipInvalid(request.skipInvalid);
  const std::string iconTarget = IconPathFor(request.output);
  const std::string iconSource = IconSource(request, iconTarget, diags, stats);
  CheckOptions check = request.check;
  if (check.font.height == 0) {
    std::string where, error;
    if (!FindGameFont(request.font, request.output, check.font, where, error)) {
      diags.Error(request.font, 0, error);
      return false;
    }
  }
  CheckedDatabase db;
  {
    // The sources as written are let go once checked and linted: a large
    // import would otherwise hold them through the dictionary's busiest stage.
    Corpus corpus;
    for (std::size_t i = 0; i < request.inputs.size(); ++i) {
      Report(request.progress, "reading", i, request.inputs.size());
      ReadInputFile(request.inputs[i], corpus, diags, request.encoding);
    }
    AddHumor(request, corpus, diags, stats);
    NameTheDatabase(request, corpus, stats);
    Report(request.progress, "checking", 0, 1);
    db = CheckCorpus(corpus, check, diags);
    if (diags.HasErrors()) return false;
    Report(request.progress, "accepted forms", 0, 1);
    FormCounts forms = Forms(db, corpus, request.output, request.deriveForms, diags);
    if (stats) stats->forms = forms;
    if (request.lint.Any()) {
      Report(request.progress, "lint", 0, 1);
      LintCounts lint = LintCorpus(corpus, db, LintEliminationFile(request.output), diags, request.lint);
      if (stats) stats->lint = lint;
    }
  }

  std::vector<unsigned char> image;
  try {
    image = BuildDatabase(db, stats, request.progress);
  } catch (const std::exception& e) {
    diags.Error(request.output, 0, std::string("cannot build the database: ") + e.what());
    return false;
  }
  std::string error;
  if (!WriteAtomically(request.output, image, error)) {
    diags.Error(request.output, 0, error);
    return false;
  }
  if (!iconSource.empty() && !CopyIconFile(iconSource, iconTarget, error)) {
    diags.Error(iconTarget, 0, error);
    return false;
  }
  return true;
}
