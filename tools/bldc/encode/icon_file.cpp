/*
 * Works out where bldc finds the bundled icon set and where a database's own icon file belongs.
 * BundledIconPlaces lists the candidate places in order, FindBundledIcons picks the first regular
 * file among them, and ProgramDir supplies the folder they start from.
 */
#include "tools/bldc/encode/icon_file.h"

#include <filesystem>
#include <system_error>

#ifndef BL_SOURCE_DATA_DIR
#define BL_SOURCE_DATA_DIR ""
#endif

namespace fs = std::filesystem;

namespace {
constexpr const char* kBundledIcons = "BRAINLRK.BLI";
}

std::vector<std::string> BundledDataPlaces(const std::string& exeDir, const std::string& file) {
  std::vector<std::string> places;
  if (!exeDir.empty())
    places.push_back((fs::path(exeDir) / ".." / "share" / "brainlark" / file).string());
  // BL_SOURCE_DATA_DIR defaults to the empty string, whose first character is NUL, so no
  // source-tree place is added unless the build names a folder.
  if (*BL_SOURCE_DATA_DIR) places.push_back((fs::path(BL_SOURCE_DATA_DIR) / file).string());
  return places;
}

std::vector<std::string> BundledIconPlaces(const std::string& exeDir) {
  return BundledDataPlaces(exeDir, kBundledIcons);
}

std::string FindBundledIcons(const std::vector<std::string>& places) {
  std::error_code ec;
  for (const std::string& place : places)
    if (fs::is_regular_file(place, ec)) return place;
  return "";
}

std::string IconPathFor(const std::string& database) {
  fs::path path(database);
  std::string ext = path.extension().string();
  bool lower = ext.find_first_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos;
  // Quiz.bld and quiz.bld both give .bli, while QUIZ.BLD gives QUIZ.BLI; a name with no extension
  // has no lower-case letter and gets .BLI.
  path.replace_extension(lower ? ".bli" : ".BLI");
  return path.string();
}

std::string ProgramDir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
}
