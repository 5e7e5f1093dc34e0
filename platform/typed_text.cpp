/*
 * Turns typed UTF-8 into ASCII: printable ASCII passes through, and any other code point goes
 * through LB_PlainForm.
 */
#include "platform/typed_text.h"

#include <cstdint>

#include "lib/plain_forms.h"

namespace {

// The next code point of UTF-8 text; U+FFFD for a malformed sequence.
std::uint32_t NextCodePoint(std::string_view text, std::size_t* at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(*at);
  // A continuation byte as lead gives -1; lead 0xC3 gives one more byte.
  int more = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  ++*at;
  if (more < 0) return 0xFFFD;
  // For 0xC3 the mask 0x1F leaves 3; with 0xA9 next, c becomes 3 << 6 | 0x29 = 0xE9.
  std::uint32_t c = more == 0 ? lead : lead & (0x3F >> more);
  for (; more > 0; --more) {
    // On a bad byte the position is not advanced, so that byte is read again as a new lead.
    if (*at >= text.size() || (byte(*at) & 0xC0) != 0x80) return 0xFFFD;
    c = c << 6 | (byte((*at)++) & 0x3F);
  }
  return c;
}

}  // namespace

std::string PL_TypedToAscii(std::string_view utf8) {
  std::string out;
  for (std::size_t at = 0; at < utf8.size();) {
    const std::uint32_t c = NextCodePoint(utf8, &at);
    if (c >= 0x20 && c < 0x7F)
      out += static_cast<char>(c);
    else
      out += LB_PlainForm(c);
  }
  return out;
}
