// The records' byte layouts, one field after another, little-endian.
#include "game/record_io.h"

#include <cstring>
#include <initializer_list>

namespace {

// Writes forward through the caller's buffer with no end check: the buffer must hold the whole
// record, whose size the sequence of fields in each Put routine fixes.
class Writer {
 public:
  explicit Writer(std::uint8_t* out) : out_(out) {}
  void U8(std::uint8_t value) { *out_++ = value; }
  // Low byte first: 0x1234 goes out as 34 then 12.
  void U16(std::uint16_t value) {
    U8(static_cast<std::uint8_t>(value & 0xFF));
    U8(static_cast<std::uint8_t>(value >> 8));
  }
  // Keeps the bit pattern, so -1 is written as FF FF, the same bytes as NoQuestion.
  void S16(std::int16_t value) { U16(static_cast<std::uint16_t>(value)); }
  void Bytes(const void* data, std::size_t size) {
    std::memcpy(out_, data, size);
    out_ += size;
  }
  void Zeros(std::size_t size) {
    std::memset(out_, 0, size);
    out_ += size;
  }

 private:
  std::uint8_t* out_;
};

class Reader {
 public:
  explicit Reader(const std::uint8_t* in) : in_(in) {}
  std::uint8_t U8() { return *in_++; }
  // The low byte is read in its own statement because the order of two U8 calls inside one
  // expression would be unspecified, and the two bytes could come out swapped.
  std::uint16_t U16() {
    std::uint16_t low = U8();
    return static_cast<std::uint16_t>(low | (U8() << 8));
  }
  std::int16_t S16() { return static_cast<std::int16_t>(U16()); }
  void Bytes(void* data, std::size_t size) {
    std::memcpy(data, in_, size);
    in_ += size;
  }
  void Skip(std::size_t size) { in_ += size; }

 private:
  const std::uint8_t* in_;
};

// The field order here is the file format: 1 + 2 + 2 + 11 one-byte flags = 16 bytes,
// GameOptionsSize. GetOptions must read in the same order.
void PutOptions(Writer& w, const GameOptions& o) {
  w.U8(o.level);
  w.S16(o.timeLimit);
  w.S16(o.gamblePoints);
  w.U8(o.selectPoints);
  w.U8(o.timedPlay);
  w.U8(o.sound);
  w.U8(o.randomize);
  w.U8(o.displayAnswer);
  w.U8(o.humorMode);
  w.U8(o.allowHints);
  w.U8(o.hintPenalty);
  w.U8(o.repeatWrong);
  w.U8(o.iconBonus);
  w.U8(o.iconBonusPenalty);
}

// Takes the bytes as stored, with no range check; ClampGameOptions does that repair separately.
void GetOptions(Reader& r, GameOptions& o) {
  o.level = r.U8();
  o.timeLimit = r.S16();
  o.gamblePoints = r.S16();
  o.selectPoints = r.U8();
  o.timedPlay = r.U8();
  o.sound = r.U8();
  o.randomize = r.U8();
  o.displayAnswer = r.U8();
  o.humorMode = r.U8();
  o.allowHints = r.U8();
  o.hintPenalty = r.U8();
  o.repeatWrong = r.U8();
  o.iconBonus = r.U8();
  o.iconBonusPenalty = r.U8();
}

// 1 + 2 + 1 + 1 for isNew and the date, 13 two-byte counts and 5 one-byte flags make 36 bytes,
// PlayerStatsSize.
void PutStats(Writer& w, const PlayerStats& s) {
  w.U8(s.isNew);
  w.U16(s.date.year);
  w.U8(s.date.day);
  w.U8(s.date.month);
  for (std::int16_t value :
       {s.questionNumber, s.score, s.correct, s.seqCorrect, s.prevCorrect, s.missed, s.seqMissed,
        s.timeouts, s.seqTimeouts, s.hints, s.seqHints, s.bonuses, s.seqBonuses}) {
    w.S16(value);
  }
  w.U8(s.curCorrect);
  w.U8(s.curMissed);
  w.U8(s.curTimeout);
  w.U8(s.curHint);
  w.U8(s.curBonus);
}

void GetStats(Reader& r, PlayerStats& s) {
  s.isNew = r.U8();
  s.date.year = r.U16();
  s.date.day = r.U8();
  s.date.month = r.U8();
  // Pointers to the fields, in PutStats' order, so each value read lands where the matching write
  // took it from.
  for (std::int16_t* field : {&s.questionNumber, &s.score, &s.correct, &s.seqCorrect,
                              &s.prevCorrect, &s.missed, &s.seqMissed, &s.timeouts, &s.seqTimeouts,
                              &s.hints, &s.seqHints, &s.bonuses, &s.seqBonuses}) {
    *field = r.S16();
  }
  s.curCorrect = r.U8();
  s.curMissed = r.U8();
  s.curTimeout = r.U8();
  s.curHint = r.U8();
  s.curBonus = r.U8();
}

}  // namespace

// The field's last byte is zeroed first, so the scan stops inside the field even when the file's
// bytes held no zero; size must be at least 1. A tab (9) or 200 becomes '?', a space (32) stays.
void MakeNameDrawable(char* name, std::size_t size) {
  name[size - 1] = '\0';
  for (char* c = name; *c != '\0'; ++c) {
    const auto byte = static_cast<unsigned char>(*c);
    if (byte < 32 || byte > 127) *c = '?';
  }
}

void WriteGameOptions(std::uint8_t* out, const GameOptions& options) {
  Writer w(out);
  PutOptions(w, options);
}

void ReadGameOptions(const std::uint8_t* in, GameOptions& options) {
  Reader r(in);
  GetOptions(r, options);
}

void WritePlayerStats(std::uint8_t* out, const PlayerStats& stats) {
  Writer w(out);
  PutStats(w, stats);
}

void ReadPlayerStats(const std::uint8_t* in, PlayerStats& stats) {
  Reader r(in);
  GetStats(r, stats);
}

// 128 name + 16 options + 1 + 32 chosen + 64 thresholds + 36 stats + 1 + 192 icon questions + 20
// variables = 490 bytes, PlayerSize.
void WritePlayer(std::uint8_t* out, const Player& p) {
  Writer w(out);
  w.Bytes(p.name, PlayerNameSize);
  PutOptions(w, p.options);
  w.U8(p.active);
  w.Bytes(p.subjectChosen, MaxSubjects);
  for (std::int16_t threshold : p.subjectThreshold) w.S16(threshold);
  PutStats(w, p.stats);
  w.U8(p.bonusKind);
  for (std::uint16_t question : p.iconQuestion) w.U16(question);
  for (std::int16_t value : p.playerVars) w.S16(value);
}

void ReadPlayer(const std::uint8_t* in, Player& p) {
  Reader r(in);
  r.Bytes(p.name, PlayerNameSize);
  // The name is made drawable as it is read; the options are left as stored.
  MakeNameDrawable(p.name, PlayerNameSize);
  GetOptions(r, p.options);
  p.active = r.U8();
  r.Bytes(p.subjectChosen, MaxSubjects);
  for (std::int16_t& threshold : p.subjectThreshold) threshold = r.S16();
  GetStats(r, p.stats);
  p.bonusKind = r.U8();
  for (std::uint16_t& question : p.iconQuestion) question = r.U16();
  for (std::int16_t& value : p.playerVars) value = r.S16();
}

// 8 bytes of counters + 1 + 64 + 64 + 4 zero bytes + 20 = 161 bytes, GameStateSize.
void WriteGameState(std::uint8_t* out, const GameStateRecord& g) {
  Writer w(out);
  w.S16(g.playerCount);
  w.S16(g.questionsPerPlayer);
  w.S16(g.currentPlayer);
  w.S16(g.currentQuestion);
  w.U8(g.shareWeighting);
  for (std::uint16_t count : g.subjectRemaining) w.U16(count);
  for (std::uint16_t next : g.subjectNext) w.U16(next);
  w.Zeros(4);  // the markers' address has no meaning on disk
  for (std::int16_t value : g.gameVars) w.S16(value);
}

void ReadGameState(const std::uint8_t* in, GameStateRecord& g) {
  Reader r(in);
  g.playerCount = r.S16();
  g.questionsPerPlayer = r.S16();
  g.currentPlayer = r.S16();
  g.currentQuestion = r.S16();
  g.shareWeighting = r.U8();
  for (std::uint16_t& count : g.subjectRemaining) count = r.U16();
  for (std::uint16_t& next : g.subjectNext) next = r.U16();
  r.Skip(4);
  for (std::int16_t& value : g.gameVars) value = r.S16();
}
