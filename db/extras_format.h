// What a database may say about a question besides its texts: more forms
// of the right answer that a typed answer may match, and a mark for the way
// the question is played. A database without them plays as before, and a
// reader that does not know them never sees them: they are stored in named
// resources that no other part of the program asks for.
//
// The extras form one byte stream, cut into resources of at most 65,535
// bytes tagged "_A00", "_A01", ... "_AZZ" (two base-36 digits, in order; an
// author's tags are letters and digits only, so they never meet these).
// Little-endian, field by field:
//
//   2   layout version (DB_ExtrasVersion)
//   then one record per question that has extras, in increasing order:
//   2   question number
//   1   play mark (DB_PlayMark: 0 plays the question as its level says)
//   1   form count N
//   N   forms, each 1 to DB_FormMaxLength characters and a zero byte
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr char DB_ExtrasTagPrefix[] = "_A";
inline constexpr std::uint16_t DB_ExtrasVersion = 1;
inline constexpr std::size_t DB_ExtrasPieceMax = 65535;
inline constexpr int DB_ExtrasPieceLimit = 36 * 36;
// A form is typed into the 128-character answer field.
inline constexpr std::size_t DB_FormMaxLength = 128;

// How a question is played. A question that cannot be answered by typing
// is played with its answers shown at every level: one that refers to its
// choices ("Which of these ...", "... except"), one whose right answer
// speaks of the others ("All of these", "None of the above"), and one
// whose right answer no player could type word for word. A reader that
// knows a mark no better plays the question with its choices.
enum DB_PlayMark : std::uint8_t {
  DB_PlayAsLevel = 0,
  DB_PlayChoicesReferredTo = 1,  // the question refers to its choices
  DB_PlayChoicesAllOfThem = 2,   // the right answer says every other answer is right
  DB_PlayChoicesNoneOfThem = 3,  // the right answer says no other answer is
  DB_PlayChoicesTooLong = 4,     // the right answer is too long to type
};

// The tag of piece N (0 <= N < DB_ExtrasPieceLimit) into TAG.
inline void DB_ExtrasTag(int piece, char tag[5]) {
  constexpr char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  tag[0] = DB_ExtrasTagPrefix[0];
  tag[1] = DB_ExtrasTagPrefix[1];
  tag[2] = digits[piece / 36];
  tag[3] = digits[piece % 36];
  tag[4] = '\0';
}

// One question's extras, as a writer gives them.
struct DB_QuestionExtras {
  std::uint16_t question = 0;
  std::uint8_t mark = 0;
  std::vector<std::string> forms;  // each 1 .. DB_FormMaxLength characters, no zero byte
};

// The stream of RECORDS (in increasing question order), empty when no
// record carries anything: a database without extras stays as it was.
inline std::vector<unsigned char> DB_EncodeExtras(const std::vector<DB_QuestionExtras>& records) {
  std::vector<unsigned char> out;
  for (const DB_QuestionExtras& r : records) {
    if (r.mark == 0 && r.forms.empty()) continue;
    if (out.empty()) out = {DB_ExtrasVersion & 0xFF, DB_ExtrasVersion >> 8};
    out.push_back(static_cast<unsigned char>(r.question & 0xFF));
    out.push_back(static_cast<unsigned char>(r.question >> 8));
    out.push_back(r.mark);
    out.push_back(static_cast<unsigned char>(r.forms.size()));
    for (const std::string& form : r.forms) {
      out.insert(out.end(), form.begin(), form.end());
      out.push_back(0);
    }
  }
  return out;
}
