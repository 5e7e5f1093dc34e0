#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>
#include <utility>

#include "tools/bldc/read/readers.h"

void ReadInputFile(const std::string& path, Corpus& corpus, Diagnostics& diags,
                   InputEncoding encoding) {
  std::string extension;
  if (std::size_t dot = path.find_last_of('.');
      dot != std::string::npos && path.find_first_of("/\\", dot) == std::string::npos) {
    extension = path.substr(dot + 1);
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (extension != "blq" && extension != "csv" && extension != "tsv" && extension != "json") {
    diags.Error(path, 0, "unknown input format (use .blq, .csv, .tsv or .json)");
    return;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    diags.Error(path, 0, "cannot open for reading");
    return;
  }
  // Read straight into place, into room for the whole file and a byte
  // more, so that the first read ends at the end of a file of the size its
  // directory entry tells; a pipe (no size) or a growing file gets more
  // room as it goes.
  std::error_code noSize;
  const std::uintmax_t size = std::filesystem::file_size(path, noSize);
  std::string content(noSize ? std::size_t{1} << 16 : static_cast<std::size_t>(size) + 1, '\0');
  std::size_t filled = 0;
  while (true) {
    in.read(content.data() + filled, static_cast<std::streamsize>(content.size() - filled));
    filled += static_cast<std::size_t>(in.gcount());
    if (!in) break;  // the end, or an error (told below)
    content.resize(content.size() * 2);
  }
  content.resize(filled);
  if (in.bad()) {
    diags.Error(path, 0, "read error");
    return;
  }
  if (!DecodeInput(path, content, encoding, diags)) return;
  if (extension == "json") {
    ReadTriviaJson(path, content, corpus, diags);  // its texts are decoded copies
    return;
  }
  // The corpus takes the content over: the texts read are views of it.
  const std::string_view kept = corpus.texts.KeepWhole(std::move(content));
  if (extension == "blq")
    ReadBlq(path, kept, corpus, diags);
  else
    ReadTable(path, kept, extension == "csv" ? ',' : '\t', corpus, diags);
}
