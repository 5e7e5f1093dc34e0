// Character classes and case of 7-bit ASCII, the same in every locale (the
// <cctype> functions follow the locale and are undefined for negative chars).
// Bytes above 126 and control characters other than whitespace belong to no
// class and keep their case.
#pragma once

inline constexpr bool LB_IsAsciiSpace(unsigned char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}
inline constexpr bool LB_IsAsciiUpper(unsigned char c) { return c >= 'A' && c <= 'Z'; }
inline constexpr bool LB_IsAsciiLower(unsigned char c) { return c >= 'a' && c <= 'z'; }
inline constexpr bool LB_IsAsciiLetter(unsigned char c) {
  return LB_IsAsciiUpper(c) || LB_IsAsciiLower(c);
}
inline constexpr bool LB_IsAsciiDigit(unsigned char c) { return c >= '0' && c <= '9'; }
inline constexpr bool LB_IsAsciiAlnum(unsigned char c) {
  return LB_IsAsciiLetter(c) || LB_IsAsciiDigit(c);
}
inline constexpr bool LB_IsAsciiPunct(unsigned char c) {
  return c >= '!' && c <= '~' && !LB_IsAsciiAlnum(c);
}
inline constexpr unsigned char LB_AsciiUpper(unsigned char c) {
  return LB_IsAsciiLower(c) ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}
inline constexpr unsigned char LB_AsciiLower(unsigned char c) {
  return LB_IsAsciiUpper(c) ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}
