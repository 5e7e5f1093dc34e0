/*
 * Checks an icon file's bytes in order: enough bytes for the count, a count of 1 to 95, then an
 * exact length, so 2 icons must take 2 + 2 * 128 = 258 bytes. A file too short for the count is 0
 * or 1 bytes long, which the two messages cover.
 */
#include "lib/icon_file.h"

std::string LB_IconFileProblem(std::string_view bytes) {
  if (bytes.size() < LB_IconHeaderBytes)
    return bytes.empty() ? "the file is empty"
                         : "the file is 1 byte long, too short for the icon count";
  const int count = LB_IconCount(reinterpret_cast<const unsigned char*>(bytes.data()));
  if (!LB_IconCountAccepted(count))
    return "it gives " + std::to_string(count) + " icons, where an icon file holds 1 to " +
           std::to_string(LB_IconMaxCount);
  const std::size_t expected = LB_IconHeaderBytes + static_cast<std::size_t>(count) * LB_IconBytes;
  if (bytes.size() != expected)
    return "it is " + std::to_string(bytes.size()) + " bytes long, where " + std::to_string(count) +
           " icons take " + std::to_string(expected);
  return "";
}
