// Character classes of answer texts, on 7-bit ASCII only: bytes above 126
// and control characters other than whitespace belong to none of them.
#pragma once

inline bool IsAnswerSpace(unsigned char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}
inline bool IsAnswerUpper(unsigned char c) { return c >= 'A' && c <= 'Z'; }
inline bool IsAnswerLetter(unsigned char c) {
  return IsAnswerUpper(c) || (c >= 'a' && c <= 'z');
}
inline bool IsAnswerDigit(unsigned char c) { return c >= '0' && c <= '9'; }
inline bool IsAnswerPunct(unsigned char c) {
  return c >= '!' && c <= '~' && !IsAnswerLetter(c) && !IsAnswerDigit(c);
}
inline unsigned char AnswerUpper(unsigned char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}
