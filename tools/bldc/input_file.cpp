#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "tools/bldc/readers.h"

void ReadInputFile(const std::string& path, Corpus& corpus, Diagnostics& diags, InputEncoding encoding) {
  std::string extension;
  if (std::size_t dot = path.find_last_of('.'); dot != std::string::npos &&
                                                 path.find_first_of("/\\", dot) == std::string::npos) {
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
  // Read in large pieces into room for the whole file (when its size is
  // known: a pipe's is not), so that a large import is copied only once.
  std::string content;
  std::error_code noSize;
  if (const std::uintmax_t size = std::filesystem::file_size(path, noSize); !noSize)
    content.reserve(size);
  std::vector<char> piece(1 << 16);
  while (in.read(piece.data(), static_cast<std::streamsize>(piece.size())) || in.gcount() > 0)
    content.append(piece.data(), static_cast<std::size_t>(in.gcount()));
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
  if (extension == "blq") ReadBlq(path, kept, corpus, diags);
  else ReadTable(path, kept, extension == "csv" ? ',' : '\t', corpus, diags);
}
