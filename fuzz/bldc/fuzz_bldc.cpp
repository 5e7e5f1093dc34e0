// bldc's three readers on arbitrary files: the first byte picks .blq, CSV,
// TSV or JSON and the encoding given, the rest is the file, decoded as bldc
// decodes it. Nothing may escape as an exception or
// show a library's or a routine's own text; whatever passes the checks must
// compile to a .BLD that the game's reader reads back with the same
// subjects and questions.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "db/db.h"
#include "fuzz/support/scratch.h"
#include "lib/exit.h"
#include "lib/memory.h"
#include "tools/bldc/check/checks.h"
#include "tools/bldc/compiler.h"
#include "tools/bldc/read/readers.h"
#include "tools/bldc/text/encoding.h"

namespace {

void Fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
  std::abort();
}

// The file's printable ASCII run together: bldc drops control and invisible
// characters from the texts it quotes, so a routine name the file holds
// may appear in a message with them gone.
std::string Squeezed(std::string_view content) {
  std::string out;
  for (char c : content)
    if (c >= ' ' && c <= '~') out.push_back(c);
  return out;
}

// A user reads these: no text of the JSON library, no routine names
// (unless the file itself holds them and a message quotes it).
void CheckMessages(const Diagnostics& diags, std::string_view content) {
  const char* const foreign[] = {"json.exception",
                                 "HumorExpr:", "HumorVar:", "PopEval:", "PushEval:"};
  for (const char* text : foreign) {
    if (content.find(text) != std::string_view::npos ||
        Squeezed(content).find(text) != std::string::npos)
      continue;
    for (const Diagnostic& d : diags.All())
      if (d.message.find(text) != std::string::npos) Fail("foreign text in a message", d.message);
  }
}

bool Same(const char* read, const std::string& written) {
  return read != nullptr && written == read;
}

void CheckRoundTrip(const CheckedDatabase& db) {
  const std::vector<unsigned char> image = BuildDatabase(db);
  const std::string base = FuzzScratchDir() + "/OUT";
  FuzzWriteFile(base + ".BLD", image.data(), image.size());
  try {
    DB_OpenDatabase(base.c_str());
  } catch (const LB_FatalError& e) {
    Fail("the game refuses what bldc wrote", e.message);
  }
  if (QuestionCount != db.questions.size() || SubjectCount != db.subjects.size())
    Fail("counts differ", std::to_string(QuestionCount) + " questions read back");
  for (std::size_t s = 0; s < db.subjects.size(); ++s)
    if (!Same(Subjects[s].name, db.subjects[s])) Fail("subject differs", db.subjects[s]);
  for (std::size_t n = 0; n < db.questions.size(); ++n) {
    const CheckedQuestion& want = db.questions[n];
    QuestionPtr got(DB_ReadQuestion(static_cast<int>(n)));
    bool same = Same(got->text[DB_SlotQuestion], want.question) &&
                got->answerCount == want.answers.size() &&
                Same(Subjects[got->subject].name, db.subjects[want.subject]) &&
                (want.hasHint ? Same(got->text[DB_SlotHint], want.hint)
                              : got->text[DB_SlotHint] == nullptr) &&
                (want.hasReference ? Same(got->text[DB_SlotReference], want.reference)
                                   : got->text[DB_SlotReference] == nullptr);
    for (std::size_t a = 0; same && a < want.answers.size(); ++a)
      same = Same(got->text[8 + a], want.answers[a]);
    if (!same) Fail("question differs", want.question);
  }
  DB_CloseDatabase();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bool ready = (LB_SetExitHandler(LB_ThrowOnExit), LB_SetHeapBudget(1L << 40), true);
  (void)ready;
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  Corpus corpus;
  Diagnostics diags;
  // As bldc reads a file: its encoding (the one --encoding names, UTF-8,
  // cp1252 or latin1, by the first byte) turned into UTF-8, then the reader.
  const InputEncoding encodings[] = {InputEncoding::Utf8, InputEncoding::Cp1252,
                                     InputEncoding::Latin1};
  std::string decoded(bytes);
  if (!DecodeInput("fuzz", decoded, encodings[(data[0] / 4) % 3], diags)) {
    CheckMessages(diags, bytes);
    return 0;
  }
  const std::string_view content = decoded;
  switch (data[0] % 4) {
    case 0:
      ReadBlq("fuzz.blq", content, corpus, diags);
      break;
    case 1:
      ReadTable("fuzz.csv", content, ',', corpus, diags);
      break;
    case 2:
      ReadTable("fuzz.tsv", content, '\t', corpus, diags);
      break;
    default:
      ReadTriviaJson("fuzz.json", content, corpus, diags);
      break;
  }
  const CheckedDatabase db = CheckCorpus(corpus, CheckOptions{}, diags);
  CheckMessages(diags, content);
  if (!diags.HasErrors()) CheckRoundTrip(db);
  return 0;
}
