// The .BLD question database on disk: the constants the reader (db/), the
// compiler (tools/bldc) and the test fixture writer share.
//
// All integers are little-endian. A stored position counts from file offset
// DB_StoredPositionBase; question text offsets count from the first byte of
// the data-area header.
#pragma once

#include <cstddef>
#include <cstdint>

// Stored position p means file offset p + 12.
inline constexpr std::uint32_t DB_StoredPositionBase = 12;

// Both area headers: an 8-byte magic (7 letters and a zero byte) and a
// 2-byte format version.
inline constexpr std::size_t DB_MagicSize = 8;
inline constexpr char DB_IndexMagic[DB_MagicSize + 1] = "BLkwIDX";  // + its zero byte
inline constexpr char DB_DataMagic[DB_MagicSize + 1] = "BLkwDAT";
inline constexpr std::size_t DB_AreaHeaderSize = 10;
inline constexpr unsigned DB_MaxFormatVersion = 256;
inline constexpr unsigned DB_FormatVersion = 256;  // what the compiler writes

// File header (offset 0).
inline constexpr std::uint32_t DB_FileDataPositionOffset =
    0;                                                     // 4: stored position of the data area
inline constexpr std::uint32_t DB_FileDataSizeOffset = 4;  // 4: data-area size, header included
inline constexpr std::uint32_t DB_FileReservedOffset = 8;  // 4: never read
inline constexpr std::uint32_t DB_FileHeaderSize = 12;

// Index-area header (offset 12).
inline constexpr std::uint32_t DB_IndexHeaderOffset = 12;
inline constexpr std::uint32_t DB_IndexDictionaryLinkOffset =
    22;  // 4: stored position of the dictionary
inline constexpr std::uint32_t DB_IndexQuestionCountOffset = 26;  // 2
inline constexpr std::uint32_t DB_IndexQuestionTableOffset = 28;  // 6 per question
inline constexpr std::uint32_t DB_QuestionIndexEntrySize = 6;     // 4 text offset + 2 contents mask

// Every section (dictionary, subjects, browse words, resources) opens with
// the 4-byte stored position of the next one.
inline constexpr std::uint32_t DB_SectionLinkSize = 4;

// Question text slots: bit i of a contents mask says slot i is stored.
inline constexpr int DB_SlotCount = 16;
inline constexpr int DB_SlotQuestion = 0;
inline constexpr int DB_SlotHint = 1;
inline constexpr int DB_SlotReference = 2;
inline constexpr int DB_FirstAnswerSlot = 8;
inline constexpr int DB_MaxAnswers = 8;

// A decoded text fits a work buffer of this size, its zero byte included.
inline constexpr std::size_t DB_TextBufferSize = 8192;

// The dictionary's word block (section extent - 2) must stay below this.
inline constexpr std::uint32_t DB_DictionaryLimit = 65000;

inline constexpr int DB_MaxSubjects = 31;

// The characters the browse letter table indexes, in table order.
inline constexpr char DB_BrowseLetters[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
inline constexpr int DB_BrowseLetterCount = 36;

// Resource entries: a 4-byte tag padded with zero bytes (an empty tag ends
// the list), a 2-byte length, then the data with every byte XORed with the
// scramble value.
inline constexpr std::size_t DB_ResourceTagSize = 4;
inline constexpr std::uint32_t DB_ResourceEntryHeaderSize = 6;
inline constexpr unsigned char DB_ResourceScramble = 0xA7;

// Variable-length numbers: seven bits per byte, least significant group
// first, top bit set on every byte but the last. Writes at most 3 bytes for
// a 16-bit value and returns how many.
inline int DB_EncodeNumber(std::uint16_t value, unsigned char out[3]) {
  int n = 0;
  unsigned v = value;
  do {
    unsigned char byte = v & 0x7F;
    v >>= 7;
    if (v) byte |= 0x80;
    out[n++] = byte;
  } while (v);
  return n;
}
