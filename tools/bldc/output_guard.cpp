/*
 * Keeps bldc from writing an output over one of its inputs or over another output, and turns the
 * -o argument into the database's path. OutputClashes compares each output with every input and
 * with each earlier output through Compare. Compare tries stat's device and inode first, then the
 * resolved absolute paths, then those paths lowered. Each hit becomes one message from Clash,
 * which names both files through Named. DatabaseOutputPath stands apart and shares only Lower.
 */
#include "tools/bldc/output_guard.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The path with links and ".." resolved as far as it exists, absolute.
std::string Resolved(const std::string& path) {
  std::error_code ec;
  fs::path full = fs::weakly_canonical(fs::absolute(path, ec), ec);
  // When resolving fails, the absolute path is only tidied lexically, so "a/../b" still matches
  // "b" but a link is not followed.
  if (ec) full = fs::absolute(path, ec).lexically_normal();
  return full.string();
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

enum class Sameness { Different, SameFile, SameIgnoringCase };

Sameness Compare(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  // Equal device and inode mean one file under any name, a second hard link included; both must
  // exist, so an output not yet made falls through to the path checks.
  if (stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
      sa.st_ino == sb.st_ino)
    return Sameness::SameFile;
  const std::string ra = Resolved(a), rb = Resolved(b);
  if (ra == rb) return Sameness::SameFile;
  // The whole resolved path is lowered, so "Out.BLD" against "out.bld" is reported as a case clash
  // even on a disk that tells them apart.
  if (Lower(ra) == Lower(rb)) return Sameness::SameIgnoringCase;
  return Sameness::Different;
}

std::string Named(const GuardedFile& file) {
  return file.role + " " + file.path + (file.option.empty() ? "" : " (" + file.option + ")");
}

std::string Clash(const GuardedFile& output, const GuardedFile& other, Sameness how,
                  bool otherIsInput) {
  std::string message = Named(output);
  message += how == Sameness::SameFile ? " is " : " differs only in case from ";
  message += Named(other);
  if (how == Sameness::SameIgnoringCase) message += " (one file on a disk that ignores case)";
  message += otherIsInput ? ": bldc does not write over a file it reads; choose another name"
                          : ": each output needs a name of its own";
  return message;
}

}  // namespace

std::vector<std::string> OutputClashes(const std::vector<GuardedFile>& inputs,
                                       const std::vector<GuardedFile>& outputs) {
  std::vector<std::string> clashes;
  for (std::size_t o = 0; o < outputs.size(); ++o) {
    for (const GuardedFile& input : inputs) {
      if (Sameness how = Compare(outputs[o].path, input.path); how != Sameness::Different)
        clashes.push_back(Clash(outputs[o], input, how, true));
    }
    // Only earlier outputs are compared, so two clashing outputs give one message, from the later
    // one: for outputs A, B, C with C the same as A, the message names C, then A.
    for (std::size_t e = 0; e < o; ++e) {
      if (Sameness how = Compare(outputs[o].path, outputs[e].path); how != Sameness::Different)
        clashes.push_back(Clash(outputs[o], outputs[e], how, false));
    }
  }
  return clashes;
}

bool DatabaseOutputPath(const std::string& given, std::string& path, std::string& error) {
  const fs::path name(given);
  if (given.empty() || given.back() == '/' || name.filename().empty() || name.filename() == "." ||
      name.filename() == "..") {
    error = "-o names a folder; give the database's file name (-o FOLDER/NAME.BLD)";
    return false;
  }
  const std::string extension = name.extension().string();
  // A dot file counts as having no extension, so "-o .quiz" becomes ".quiz.BLD".
  if (extension.empty()) {
    path = given + ".BLD";
    return true;
  }
  if (Lower(extension) != ".bld") {
    error = "the database must be named NAME.BLD (the game opens NAME.BLD), not " +
            name.filename().string();
    return false;
  }
  path = given;
  return true;
}
