/*
 * Reports a run of bldc. PrintDiagnostics writes errors, warnings and skipped rows to the error
 * stream, cutting long lists down to a few examples of each kind. PrintSummary writes either the
 * failure line or the statistics and hints; these point at the side files that ReportFiles
 * describes for the caller to write. Diagnostics are grouped under keys such as "error\tKIND",
 * "warning\tKIND" or "skipped\tKIND". Tallies count each key, and MoreLine turns a key back into
 * words.
 */
#include "tools/bldc/run_report.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Only 1 takes the singular: Count(0, "error", "errors") gives "0 errors".
std::string Count(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The diagnostics of one kind: how many, and how many were shown.
struct Tally {
  std::size_t total = 0;
  std::size_t shown = 0;
};

// What a diagnostic is, for counting the ones of a kind: "error" or
// "warning", and its kind or rule ("" for none).
std::string KindKey(const Diagnostic& d) {
  // The tab separates the two parts so that MoreLine can split them again.
  return std::string(d.warning ? "warning" : "error") + '\t' + d.kind;
}

// "12 more duplicate question errors", "15299 more hard-to-type warnings",
// "622 more rows skipped as duplicate question".
std::string MoreLine(const std::string& key, std::size_t more) {
  // A key of "warning\thard-to-type" with 15299 more gives "  ... and 15299 more hard-to-type
  // warnings". An empty kind gives "  ... and 2 more errors".
  const std::size_t tab = key.find('\t');
  const std::string what = key.substr(0, tab);
  const std::string kind = key.substr(tab + 1);
  if (what == "skipped")
    return "  ... and " + Count(more, "more row", "more rows") + " skipped as " + kind;
  return "  ... and " + std::to_string(more) + " more " + (kind.empty() ? "" : kind + " ") + what +
         (more == 1 ? "" : "s");
}

// Prints the notes of the kinds not all shown, the commonest first.
void PrintMore(std::ostream& out, const std::map<std::string, Tally>& tallies,
               const char* prefix = "") {
  // The map is ordered by key. The stable sort keeps that key order among kinds with equal totals.
  std::vector<std::pair<std::string, Tally>> kinds(tallies.begin(), tallies.end());
  std::stable_sort(kinds.begin(), kinds.end(),
                   [](const auto& a, const auto& b) { return a.second.total > b.second.total; });
  for (const auto& [key, tally] : kinds)
    if (tally.shown < tally.total)
      out << prefix << MoreLine(key, tally.total - tally.shown) << '\n';
}

// A line of 0 marks a problem with the whole file, printed without a line number.
std::string SkippedLine(const Diagnostic& d) {
  std::string line = d.file;
  if (d.line > 0) line += ':' + std::to_string(d.line);
  return line + ": skipped: " + d.message;
}

// The input formats among INPUTS, by extension in lower case.
std::vector<std::string> Formats(const std::vector<std::string>& inputs) {
  std::vector<std::string> formats;
  for (const std::string& input : inputs) {
    const std::size_t dot = input.find_last_of('.');
    if (dot == std::string::npos) continue;
    std::string ext = input.substr(dot + 1);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // TSV and CSV keep waivers the same way, so they are listed as one format.
    if (ext == "tsv") ext = "csv";
    if (std::find(formats.begin(), formats.end(), ext) == formats.end()) formats.push_back(ext);
  }
  return formats;
}

// How an author of each of the inputs' formats keeps a warning he has
// weighed (docs/bldc.md, "The lint").
std::string KeepAdvice(const std::vector<std::string>& inputs) {
  std::string ways;
  for (const std::string& format : Formats(inputs)) {
    const char* way = format == "blq"   ? "a \"lint-ok: RULE REASON\" line in the question (.blq)"
                      : format == "csv" ? "\"RULE REASON\" in the row's lint-ok column (.csv, .tsv)"
                      : format == "json"
                          ? "a \"lint_ok\": \"RULE REASON\" member of the question (.json)"
                          : nullptr;
    // Formats other than these three add nothing. With none of them, the advice is empty and is
    // not printed.
    if (way) ways += std::string(ways.empty() ? "" : "; or ") + way;
  }
  return ways.empty() ? "" : "To keep a warning you have weighed, give its reason: " + ways + ".";
}

// The rows left out as too long only, those nearest to fitting first.
std::vector<Diagnostic> NearRows(const Diagnostics& diags) {
  std::vector<Diagnostic> rows;
  // Only diagnostics with a positive cut are kept; the cut is the number of words a row would need
  // to lose. Among rows with equal cuts, the order in which they were skipped is kept.
  for (Diagnostic& d : diags.SkippedInOrder())
    if (d.cut > 0) rows.push_back(std::move(d));
  std::stable_sort(rows.begin(), rows.end(),
                   [](const Diagnostic& a, const Diagnostic& b) { return a.cut < b.cut; });
  return rows;
}

}  // namespace

void PrintNearRows(const Diagnostics& diags, std::ostream& out) {
  for (const Diagnostic& d : NearRows(diags))
    out << d.file << ':' << d.line << ": cut "
        << Count(static_cast<std::size_t>(d.cut), "word", "words") << ": " << d.message << '\n';
}

void RunReport::PrintDiagnostics(std::ostream& err) const {
  const std::vector<Diagnostic>& all = diags_.All();
  const std::vector<Diagnostic> skipped = diags_.SkippedInOrder();
  // The list mode prints every diagnostic and skipped row without thinning them.
  if (request_.list) {
    diags_.Print(err);
    for (const Diagnostic& d : skipped) err << SkippedLine(d) << '\n';
    return;
  }
  // Errors, then warnings (none with -q), then the rows left out: all of
  // them when they are few, otherwise the first few of each kind.
  auto shows = [&](const Diagnostic& d) { return !d.warning || !request_.quiet; };
  // When fewer diagnostics than kReportAllWhenFewer would show, all are printed. Otherwise only
  // the first kReportExamples of each key are printed, and PrintMore counts the rest.
  const std::size_t count = static_cast<std::size_t>(std::count_if(all.begin(), all.end(), shows));
  std::map<std::string, Tally> tallies;
  for (const Diagnostic& d : all) {
    if (!shows(d)) continue;
    Tally& tally = tallies[KindKey(d)];
    ++tally.total;
    if (count < kReportAllWhenFewer || tally.shown < kReportExamples) {
      ++tally.shown;
      err << Diagnostics::Format(d) << '\n';
    }
  }
  PrintMore(err, tallies);
  if (request_.quiet) return;
  std::map<std::string, Tally> skips;
  for (const Diagnostic& d : skipped) {
    Tally& tally = skips[std::string("skipped\t") + d.kind];
    ++tally.total;
    // Skipped rows are thinned by their own number, apart from the errors and warnings.
    if (skipped.size() < kReportAllWhenFewer || tally.shown < kReportExamples) {
      ++tally.shown;
      err << SkippedLine(d) << '\n';
    }
  }
  PrintMore(err, skips);
}

// Only the files the request names are included. Each one carries a function that builds its text
// from the diagnostics when the caller calls it.
std::vector<SideOutput> ReportFiles(const ReportRequest& request) {
  std::vector<SideOutput> files;
  if (!request.skipped.empty())
    files.push_back({request.skipped, "the report", "--report", [](const Diagnostics& diags) {
                       std::ostringstream text;
                       diags.PrintSkipped(text);
                       return text.str();
                     }});
  if (!request.near.empty())
    files.push_back({request.near, "the near list", "--near", [](const Diagnostics& diags) {
                       std::ostringstream text;
                       PrintNearRows(diags, text);
                       return text.str();
                     }});
  if (!request.lint.empty())
    files.push_back(
        {request.lint, "the lint report", "--lint-report", [](const Diagnostics& diags) {
           std::ostringstream text;
           for (const Diagnostic& d : diags.All())
             if (d.lint) text << Diagnostics::Format(d) << '\n';
           return text.str();
         }});
  return files;
}

void RunReport::PrintSummary(std::ostream& out, std::ostream& err) const {
  // Where a full list is: its file when it was written, or the option that
  // writes one.
  auto where = [&](const std::string& file, const char* option) {
    // A file counts as listed only when its name is among the files actually written; otherwise
    // the option that would write it is named.
    const bool written = !file.empty() && std::find(stats_.written.begin(), stats_.written.end(),
                                                    file) != stats_.written.end();
    return written ? "listed in " + file : std::string(option) + " FILE lists them";
  };
  // The output name from the stats wins over the one requested, when it is set.
  const std::string& output = stats_.output.empty() ? compile_.output : stats_.output;
  if (!ok_) {
    std::map<std::string, int> kinds;
    // Only errors with a kind are broken down, so the breakdown may add up to less than
    // ErrorCount.
    for (const Diagnostic& d : diags_.All())
      if (!d.warning && *d.kind) ++kinds[d.kind];
    std::string line =
        "bldc: " + Count(static_cast<std::size_t>(diags_.ErrorCount()), "error", "errors");
    if (!kinds.empty()) {
      std::vector<std::pair<std::string, int>> byCount(kinds.begin(), kinds.end());
      std::stable_sort(byCount.begin(), byCount.end(),
                       [](const auto& a, const auto& b) { return a.second > b.second; });
      std::string parts;
      for (const auto& [kind, n] : byCount)
        parts += (parts.empty() ? "" : ", ") + std::to_string(n) + " " + kind;
      line += " (" + parts + ")";
    }
    err << line << "; " << output << " not written\n";
    // The hint appears only when some error has a kind and skipping was not already asked for.
    if (!kinds.empty() && !compile_.skipInvalid)
      err << "bldc: --skip-invalid leaves out the rows with such problems and compiles the rest\n";
    return;
  }
  if (request_.quiet) return;
  const CompileStats& s = stats_;
  out << output << ": " << s.questions << " questions, " << s.subjects << " subjects, "
      << s.browseWords << " browse words (leading to "
      << (s.questions ? s.browseQuestions * 100 / s.questions : 0) << "% of the questions), "
      << s.dictionaryWords << " dictionary words (" << s.dictionaryBytes << " bytes), "
      << s.fileBytes << " bytes\n";
  if (s.forms.questions)
    out << "accepted forms: " << s.forms.questions << " questions accept "
        << s.forms.authors + s.forms.derived << " more forms (" << s.forms.authors
        << " from the sources, " << s.forms.derived << " derived)\n";
  if (const std::string summary = diags_.SkipSummary(); !summary.empty()) {
    out << summary << " (" << where(request_.skipped, "--report") << ")\n";
    const std::vector<Diagnostic> near = NearRows(diags_);
    if (!near.empty()) {
      // within(3) includes every row within(1) counts, because a row cut by at most one word is
      // also cut by at most three.
      const auto within = [&](int words) {
        return std::count_if(near.begin(), near.end(),
                             [&](const Diagnostic& d) { return d.cut <= words; });
      };
      out << "  of the rows too long, " << within(1) << " would fit with one word fewer, "
          << within(3) << " with three fewer (" << where(request_.near, "--near")
          << ", nearest first)\n";
    }
  }
  // Repeated wrong answers are warnings: the answer is dropped and its question is kept.
  const auto repeats =
      std::count_if(diags_.All().begin(), diags_.All().end(), [](const Diagnostic& d) {
        return d.warning && std::string_view(d.kind) == skip_kind::kRepeatedWrongAnswer;
      });
  if (repeats > 0)
    out << Count(static_cast<std::size_t>(repeats), "wrong answer", "wrong answers")
        << " given twice left out, their questions kept\n";
  if (compile_.lint.Any()) {
    const LintCounts& lint = s.lint;
    out << lint.Warnings();
    // The hints on keeping a warning are printed only when some lint warning was shown.
    if (lint.Shown() > 0) {
      out << " (" << where(request_.lint, "--lint-report") << "; --lint=-RULE turns a rule off)\n";
      if (const std::string advice = KeepAdvice(compile_.inputs); !advice.empty())
        out << "  " << advice << '\n';
    } else {
      out << '\n';
    }
    if (const std::string choices = lint.ChoicesShownSummary(); !choices.empty())
      out << choices << '\n';
  }
  if (!s.defaultName.empty() || !s.defaultAuthor.empty()) {
    out << "about box:";
    if (!s.defaultName.empty()) out << " the name \"" << s.defaultName << "\" (--title changes it)";
    if (!s.defaultName.empty() && !s.defaultAuthor.empty()) out << ',';
    if (!s.defaultAuthor.empty())
      out << " \"Database by " << s.defaultAuthor << "\" (--author changes it)";
    out << '\n';
  }
  if (!s.humor.empty()) out << "humor: " << s.humor << "; --no-humor leaves it out\n";
  if (!s.icons.empty()) out << "icons: " << s.icons << '\n';
}
