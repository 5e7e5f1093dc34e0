/*
 * Runs one compilation from the input files to a database, with an icon set and report files
 * beside it. CompileFiles orders the work: it settles the output path, plans the icon set, finds
 * the font, and refuses to go on while an output would replace an input or another output. It then
 * opens every output's temporary file, and only after that reads the inputs into a Corpus, adds
 * the bundled humor and the about box's name and author, checks, settles forms and play marks, and
 * lints. BuildDatabase turns the checked questions into the file's bytes: browse words, a
 * dictionary over every text, each question's encoded slots, the subject lists, the resources and
 * the pieces of the extras stream. The icon set and the report files are committed before the
 * database, so any failure leaves the database unwritten.
 */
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
#include <memory>
#include <stdexcept>
#include <system_error>

#include "db/extras_format.h"
#include "game/answer.h"
#include "lib/atomic_file.h"
#include "lib/icon_file.h"
#include "lib/memory.h"
#include "tools/bldc/check/fit_checks.h"
#include "tools/bldc/check/play_marks.h"
#include "tools/bldc/encode/bld_writer.h"
#include "tools/bldc/encode/browse.h"
#include "tools/bldc/encode/bundled_humor.h"
#include "tools/bldc/encode/dictionary.h"
#include "tools/bldc/encode/icon_file.h"
#include "tools/bldc/output_guard.h"
#include "tools/bldc/read/readers.h"

namespace fs = std::filesystem;

namespace {

// The folder part of PATH: "out/A.BLD" gives "out", "/A.BLD" gives "/" (slash at 0 keeps one
// character), and "A.BLD" gives "".
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash == 0 ? 1 : slash);
}

// The browse words may take this share of the dictionary block; the rest
// is for the pieces of text.
constexpr std::size_t kBrowseShare = kDictionaryBudget / 4;

// Does nothing when no progress callback was given.
void Report(const CompileProgress& progress, const char* stage, std::size_t done,
            std::size_t total) {
  if (progress) progress(stage, done, total);
}

// What becomes of NAME.BLI beside the database.
struct IconPlan {
  std::string bytes;  // to be written, when WRITE
  // Set only when a readable icon set was found that is not already the target file itself.
  bool write = false;
  // Left with an empty path for --no-icons and when no bundled set was found, so CompileFiles
  // guards it as an input only when it names a file.
  GuardedFile source;  // the file read: the author's icon set or the bundled one
  // Set when the file at the target is left as it stands and nothing is written over it.
  bool kept = false;   // an icon set already there is kept as the author's own
};

// Appends to BYTES rather than replacing them, so callers pass an empty string. A folder is
// refused before fopen with its own message. The loop reads 4096-byte blocks until fread gives 0,
// and ferror then tells a read error from the end of the file.
bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) {
    error = "is a folder, not an icon file";
    return false;
  }
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    error = std::string("cannot open the icon file: ") + std::strerror(errno);
    return false;
  }
  char buffer[4096];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) error = "cannot read the icon file";
  return !failed;
}

// Reads and checks the icon set to put beside the database, the way the
// game will read it; reports why not.
bool PlanIcons(const CompileRequest& request, const std::string& target, Diagnostics& diags,
               IconPlan& plan, CompileStats* stats) {
  std::string note, source;
  // Returns false only when the set chosen cannot be read or fails LB_IconFileProblem. A missing
  // bundled set, and a kept set the game cannot read, only give a warning.
  switch (request.icons) {
    case IconChoice::None:
      return true;
    case IconChoice::Own:
      source = request.iconFile;
      note = target + " (from " + source + ")";
      break;
    case IconChoice::Bundled:
      // An icon file already at the target is opened only to test that it exists. It is kept, and
      // plan.write stays false.
      if (std::FILE* old = std::fopen(target.c_str(), "rb")) {
        std::fclose(old);
        plan.kept = true;
        plan.source = {target, "the icon set kept beside the database", ""};
        if (stats) stats->icons = target + " (kept as it was)";
        std::string bytes, error;
        // A kept file that cannot be read at all gives no message. One that reads but fails
        // LB_IconFileProblem gives a warning.
        if (ReadWholeFile(target, bytes, error)) {
          if (const std::string problem = LB_IconFileProblem(bytes); !problem.empty())
            diags.Warning(target, 0,
                          "kept as the author's icon set, but the game cannot read it: " + problem +
                              " (remove it for the bundled set, or give one with --icons FILE)");
        }
        return true;
      }
      // An empty result means none of the request's icon places holds the set.
      source = FindBundledIcons(request.iconPlaces);
      if (source.empty()) {
        std::string places;
        for (const std::string& p : request.iconPlaces) places += (places.empty() ? "" : ", ") + p;
        diags.Warning(
            target, 0,
            "the bundled icon set was not found (looked for " + places +
                "); the game will start without Icon Bonuses. Give one with --icons FILE");
        return true;
      }
      note = target + " (the bundled icon set)";
      break;
  }
  // The author's file is guarded under --icons, so a clash message can name the option.
  plan.source = request.icons == IconChoice::Own ? GuardedFile{source, "the icon file", "--icons"}
                                                 : GuardedFile{source, "the bundled icon set", ""};
  std::string error;
  if (!ReadWholeFile(source, plan.bytes, error)) {
    diags.Error(source, 0, error);
    return false;
  }
  if (const std::string problem = LB_IconFileProblem(plan.bytes); !problem.empty()) {
    diags.Error(source, 0, "not an icon file the game can read: " + problem);
    return false;
  }
  // The author's icon set named as its own target: it is in place already.
  struct stat a, b;
  // Same device and inode means the same file even under another path or link, as with "--icons
  // OUT.BLI" beside "-o OUT.BLD". It is then kept, not rewritten over itself.
  if (stat(source.c_str(), &a) == 0 && stat(target.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
      a.st_ino == b.st_ino) {
    plan.kept = true;
    if (stats) stats->icons = target + " (kept as it was)";
    return true;
  }
  plan.write = true;
  if (stats) stats->icons = note;
  return true;
}

// The about box's name and author: those the command line gives, over the
// sources'; without any, the output file's name and the sources' authors.
void NameTheDatabase(const CompileRequest& request, Corpus& corpus, CompileStats* stats) {
  // Whether any resource already carries TAG, from the sources or from give.
  auto has = [&](const char* tag) {
    return std::any_of(corpus.resources.begin(), corpus.resources.end(),
                       [&](const SourceResource& r) { return r.tag == tag; });
  };
  // An empty text means the option was not given. Otherwise every resource with TAG is removed
  // first, so the option's text is the only one and wins over the sources'.
  auto give = [&](const char* tag, const std::string& text, const char* option) {
    if (text.empty()) return;
    std::erase_if(corpus.resources, [&](const SourceResource& r) { return r.tag == tag; });
    corpus.resources.push_back({option, tag, {corpus.texts.Keep(text), 0}});
  };
  give("DBNM", request.title, "--title");
  give("DBAT", request.author, "--author");
  // Default name: the output's stem with '_' turned to spaces and cut to an about-box line.
  // "out/MY_QUIZ.BLD" gives "MY QUIZ".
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
    // With one input the author names its file when it fits: "the authors of " takes 15 of the 38
    // characters, so a file name of up to 23 characters fits. Longer names, or several inputs, get
    // the general wording.
    if (request.inputs.size() == 1) {
      const std::string one =
          "the authors of " + std::filesystem::path(request.inputs[0]).filename().string();
      if (one.size() <= kAuthorMax) author = one;
    }
    corpus.resources.push_back({request.output, "DBAT", {corpus.texts.Keep(author), 0}});
    if (stats) stats->defaultAuthor = author;
  }
}

// The bundled set is wanted only when Bundled was chosen, the sources brought no humor rules, and
// there are places to look.
bool NeedsBundledHumor(const CompileRequest& request, const Corpus& corpus) {
  return request.humor == HumorChoice::Bundled && corpus.humor.empty() &&
         !request.humorPlaces.empty();
}

// Adds the bundled humor set to sources that have no humor rules.
// PLACE: the bundled database found among the request's humor places.
void AddHumor(const CompileRequest& request, const std::string& place, Corpus& corpus,
              Diagnostics& diags, CompileStats* stats) {
  if (!NeedsBundledHumor(request, corpus)) return;
  std::string error;
  // Each failure here is a warning, never an error: the compile goes on without humor rules.
  if (place.empty()) {
    std::string places;
    for (const std::string& p : request.humorPlaces) places += (places.empty() ? "" : ", ") + p;
    diags.Warning(request.output, 0,
                  "the bundled humor set was not found (looked for " + places +
                      "); Humor mode will have nothing to say");
  } else if (!AddBundledHumor(place, corpus, error)) {
    diags.Warning(request.output, 0, error + "; Humor mode will have nothing to say");
  } else if (stats) {
    stats->humor =
        "the bundled set (" + std::to_string(corpus.humor.size()) + " rules, from " + place + ")";
  }
}

// The questions'' accepted forms, as the pieces of one stream.
void AddExtras(const CheckedDatabase& db, BldWriter& writer) {
  // A record only for a question with accepted forms or a non-zero play mark, keyed by its index
  // cast to 16 bits, the range kMaxQuestions keeps to.
  std::vector<DB_QuestionExtras> records;
  for (std::size_t n = 0; n < db.questions.size(); ++n)
    if (!db.questions[n].forms.empty() || db.questions[n].playMark)
      records.push_back(
          {static_cast<std::uint16_t>(n), db.questions[n].playMark, db.questions[n].forms});
  const std::vector<unsigned char> stream = DB_EncodeExtras(records);
  // The stream is cut into pieces of at most DB_ExtrasPieceMax bytes, each a resource tagged by
  // its piece number. A stream of two and a half pieces gives three, the last holding the rest. An
  // empty stream adds none.
  for (std::size_t at = 0, piece = 0; at < stream.size(); at += DB_ExtrasPieceMax, ++piece) {
    // The exception reaches CompileFiles, which reports that the database cannot be built.
    if (piece >= static_cast<std::size_t>(DB_ExtrasPieceLimit))
      throw std::length_error("the accepted forms take more than " +
                              std::to_string(DB_ExtrasPieceLimit) + " resources");
    char tag[5];
    DB_ExtrasTag(static_cast<int>(piece), tag);
    const std::size_t size = std::min(DB_ExtrasPieceMax, stream.size() - at);
    writer.AddResource(tag, std::string(stream.begin() + static_cast<long>(at),
                                        stream.begin() + static_cast<long>(at + size)));
  }
}

// Settles the questions' forms and play marks, judged with the elimination
// list the game will use beside the database (ELIMINATIONFILE); JUDGED keeps
// the readings.
FormCounts Forms(CheckedDatabase& db, const Corpus& corpus, const std::string& eliminationFile,
                 bool derive, Diagnostics& diags, JudgedTexts& judged) {
  // For the read of the word list the heap budget is set to what is already in use plus the
  // budget, then set back.
  const long budget = LB_HeapBudget();
  LB_SetHeapBudget(LB_HeapInUse() + budget);
  ReadEliminationFile(eliminationFile.c_str());
  LB_SetHeapBudget(budget);
  FormCounts counts = SettleForms(db, corpus, derive, diags, judged);
  // The marks come after SettleForms because PlayMarkOf judges a question whose forms are settled.
  for (CheckedQuestion& q : db.questions) q.playMark = PlayMarkOf(q, judged);
  // The list is held only for this step; the lint is handed the file's name again.
  ClearElimination();
  return counts;
}

}  // namespace

std::vector<unsigned char> BuildDatabase(const CheckedDatabase& db, CompileStats* stats,
                                         const CompileProgress& progress) {
  Report(progress, "browse index", 0, 1);
  // The browse words may take a quarter of the dictionary budget.
  std::vector<BrowseWord> browse = ChooseBrowseWords(db, kBrowseShare);
  // Assumes at least one question. For a text like "\"Who wrote...", the skip over leading
  // non-alphanumerics gives "Who", cut to kBrowseWordMax. A question with no letter or digit gives
  // its first character.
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
  // Order per question: question, hint if any, reference if any, then answers. The slot loop below
  // walks the same order with its counter TEXT, so changing either order puts texts into the wrong
  // slots.
  std::vector<std::string_view> texts;
  texts.reserve(db.questions.size() * 8);
  for (const CheckedQuestion& q : db.questions) {
    texts.push_back(q.question);
    if (q.hasHint) texts.push_back(q.hint);
    if (q.hasReference) texts.push_back(q.reference);
    for (const std::string& a : q.answers) texts.push_back(a);
  }
  // Subjects and browse words go into the dictionary whole, so that IdOf can find them below.
  std::vector<std::string> whole = db.subjects;
  for (const BrowseWord& b : browse) whole.push_back(b.word);
  Dictionary dict = Dictionary::Build(texts, whole);

  BldWriter writer;
  writer.SetDictionary(dict.Words());
  const std::size_t total = db.questions.size();
  std::size_t text = 0;  // the texts were handed to the dictionary in this order
  for (std::size_t n = 0; n < total; ++n) {
    // Progress is reported once every 4096 questions and once more at the end.
    if (n % 4096 == 0) Report(progress, "questions", n, total);
    const CheckedQuestion& q = db.questions[n];
    // Value-initialised, so the hint and reference slots of a question without them stay empty.
    BldWriter::Slots slots{};
    slots[DB_SlotQuestion] = dict.Encoded(text++);
    if (q.hasHint) slots[DB_SlotHint] = dict.Encoded(text++);
    if (q.hasReference) slots[DB_SlotReference] = dict.Encoded(text++);
    for (std::size_t a = 0; a < q.answers.size(); ++a)
      slots[DB_FirstAnswerSlot + a] = dict.Encoded(text++);
    writer.AddQuestion(slots);
  }
  Report(progress, "questions", total, total);

  // Each subject's list holds its question indices in ascending order, since N only rises.
  std::vector<std::vector<std::uint16_t>> bySubject(db.subjects.size());
  for (std::size_t n = 0; n < total; ++n)
    bySubject[static_cast<std::size_t>(db.questions[n].subject)].push_back(
        static_cast<std::uint16_t>(n));
  for (std::size_t s = 0; s < db.subjects.size(); ++s)
    writer.AddSubject(dict.IdOf(db.subjects[s]), bySubject[s]);
  for (const BrowseWord& b : browse) writer.AddBrowseWord(dict.IdOf(b.word), b.questions);
  for (const CheckedResource& r : db.resources) writer.AddResource(r.tag, r.text);
  AddExtras(db, writer);

  std::vector<unsigned char> image = writer.Finish();
  if (stats) {
    stats->questions = total;
    stats->subjects = db.subjects.size();
    stats->browseWords = browse.size();
    // Browse words that point at ten or more questions.
    stats->browseWordsInTenOrMore = static_cast<std::size_t>(
        std::count_if(browse.begin(), browse.end(),
                      [](const BrowseWord& b) { return b.questions.size() >= 10; }));
    // Postings count every question entry of every word; browseQuestions counts the questions
    // reached by at least one word.
    std::vector<bool> reached(total, false);
    stats->browsePostings = 0;
    for (const BrowseWord& b : browse) {
      stats->browsePostings += b.questions.size();
      for (std::uint16_t q : b.questions) reached[q] = true;
    }
    stats->browseQuestions =
        static_cast<std::size_t>(std::count(reached.begin(), reached.end(), true));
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
  // Set before anything is read, so every later diagnostic follows the skip rule.
  diags.SetSkipInvalid(request.skipInvalid);
  std::string output, error;
  // From here on OUTPUT, not request.output, names the database.
  if (!DatabaseOutputPath(request.output, output, error)) {
    diags.Error(request.output, 0, error);
    return false;
  }
  if (stats) stats->output = output;
  const std::string iconTarget = IconPathFor(output);
  IconPlan icons;
  if (!PlanIcons(request, iconTarget, diags, icons, stats)) return false;
  CheckOptions check = request.check;
  std::string fontFile;
  // The font is looked up only when the options hold none yet, that is while its height is 0.
  if (check.font.height == 0) {
    if (!FindGameFont(request.font, output, check.font, fontFile, error)) {
      diags.Error(request.font, 0, error);
      return false;
    }
  }
  // The word list beside the database: the accepted forms are judged by it,
  // and the lint reads it.
  const std::string eliminationFile = LintEliminationFile(output);

  // Nothing is read or written while an output would replace an input or
  // another output.
  std::vector<GuardedFile> inputs, outputs;
  // Each input, the font, the icon source and the word list (only when it exists) are guarded
  // against being overwritten.
  for (const std::string& input : request.inputs) inputs.push_back({input, "the input", ""});
  if (!fontFile.empty())
    inputs.push_back({fontFile, "the font", request.font.empty() ? "" : "--font"});
  if (!icons.source.path.empty()) inputs.push_back(icons.source);
  if (!eliminationFile.empty() && access(eliminationFile.c_str(), F_OK) == 0)
    inputs.push_back({eliminationFile, "the word list", ""});
  // Read only when the sources bring no humor rules of their own, so it is
  // guarded once they are read: the sample database is compiled over the
  // very file that is the bundled set, from sources with their own rules.
  const std::string humorFile =
      request.humor == HumorChoice::Bundled ? FindBundledIcons(request.humorPlaces) : std::string();
  // Outputs in commit order: the icon set, the report files, the database last.
  if (icons.write) outputs.push_back({iconTarget, "the icon set", ""});
  for (const SideOutput& side : request.sideOutputs)
    outputs.push_back({side.path, side.role, side.option});
  outputs.push_back({output, "the database", "-o"});
  if (const std::vector<std::string> clashes = OutputClashes(inputs, outputs); !clashes.empty()) {
    for (const std::string& clash : clashes) diags.Error("", 0, clash);
    return false;
  }
  // Run for each output's folder before any temporary file of this run is made.
  for (const GuardedFile& file : outputs) LB_RemoveLeftovers(FolderOf(file.path));

  // Every output's temporary file is made before the work starts, so that
  // a folder that cannot be written is told at once, not after it.
  const LB_AtomicFile::Options noSync{nullptr, false};
  LB_AtomicFile iconFile(noSync), database(noSync);
  std::vector<std::unique_ptr<LB_AtomicFile>> sides;
  const auto open = [&](LB_AtomicFile& file, const std::string& path) {
    if (file.Open(path)) return true;
    diags.Error(path, 0, file.Error());
    return false;
  };
  // Every output is opened here, before any input is read, in the same order as they are
  // committed.
  if (icons.write && !open(iconFile, iconTarget)) return false;
  for (const SideOutput& side : request.sideOutputs) {
    sides.push_back(std::make_unique<LB_AtomicFile>(noSync));
    if (!open(*sides.back(), side.path)) return false;
  }
  if (!open(database, output)) return false;
  // CONTENTS is asked for at write time, so a report holds the diagnostics up to that moment,
  // including a failed check. Every report is tried even after one fails, and the result is false
  // if any failed.
  const auto writeSides = [&] {
    bool ok = true;
    for (std::size_t i = 0; i < sides.size(); ++i) {
      sides[i]->Write(request.sideOutputs[i].contents(diags));
      if (!sides[i]->Commit()) {
        diags.Error(request.sideOutputs[i].path, 0, sides[i]->Error());
        ok = false;
      } else if (stats) {
        stats->written.push_back(request.sideOutputs[i].path);
      }
    }
    return ok;
  };

  // Kept outside the block below: only the checked database lives on to BuildDatabase.
  CheckedDatabase db;
  {
    // The sources as written are let go once checked and linted: a large
    // import would otherwise hold them through the dictionary's busiest stage.
    Corpus corpus;
    // Every input is read even after one has failed, so all their errors are reported in one run.
    for (std::size_t i = 0; i < request.inputs.size(); ++i) {
      Report(request.progress, "reading", i, request.inputs.size());
      ReadInputFile(request.inputs[i], corpus, diags, request.encoding);
    }
    // The bundled humor file is guarded only now, once it is known to be read.
    if (NeedsBundledHumor(request, corpus) && !humorFile.empty()) {
      const std::vector<std::string> clashes =
          OutputClashes({{humorFile, "the bundled humor set", ""}}, outputs);
      for (const std::string& clash : clashes) diags.Error("", 0, clash);
      if (!clashes.empty()) return false;
    }
    AddHumor(request, humorFile, corpus, diags, stats);
    NameTheDatabase(request, corpus, stats);
    Report(request.progress, "checking", 0, 1);
    db = CheckCorpus(corpus, check, diags);
    // On errors the report files are still written, but the database is not.
    if (diags.HasErrors()) {
      writeSides();
      return false;
    }
    Report(request.progress, "accepted forms", 0, 1);
    // One reading of each text by the judge, for the forms, marks and lint.
    JudgedTexts judged;
    FormCounts forms = Forms(db, corpus, eliminationFile, request.deriveForms, diags, judged);
    if (stats) stats->forms = forms;
    // The lint runs only when at least one rule is on.
    if (request.lint.Any()) {
      Report(request.progress, "lint", 0, 1);
      LintCounts lint = LintCorpus(corpus, db, eliminationFile, diags, request.lint, &judged);
      if (stats) stats->lint = lint;
    }
  }

  std::vector<unsigned char> image;
  // A failure inside BuildDatabase, such as too many extras pieces, becomes an error on the
  // database, and the reports are still written.
  try {
    image = BuildDatabase(db, stats, request.progress);
  } catch (const std::exception& e) {
    diags.Error(output, 0, std::string("cannot build the database: ") + e.what());
    writeSides();
    return false;
  }
  // The icon set is committed first; if that fails, the reports are still written and the database
  // is not.
  if (icons.write) {
    iconFile.Write(icons.bytes);
    if (!iconFile.Commit()) {
      diags.Error(iconTarget, 0, iconFile.Error());
      writeSides();
      return false;
    }
    if (stats) stats->written.push_back(iconTarget);
  }
  // A report that cannot be written stops the database.
  if (!writeSides()) return false;
  database.Write(image.data(), image.size());
  if (!database.Commit()) {
    diags.Error(output, 0, database.Error());
    return false;
  }
  // Only committed files are listed as written.
  if (stats) stats->written.push_back(output);
  return true;
}
