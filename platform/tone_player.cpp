/*
 * Turns a copied list of (duration, divisor) pairs into one divisor per tick; the speaker's audio
 * callback calls Tick under the device lock and reads Divisor.
 */
#include "platform/tone_player.h"

#include <cmath>

void PL_TonePlayer::Start(const PL_TonePair* pairs) {
  pairs_.clear();
  if (pairs) {
    // The copy keeps the closing pair with duration 0, which Tick needs to end the sequence.
    for (const PL_TonePair* p = pairs;; ++p) {
      pairs_.push_back(*p);
      if (p->duration == 0) break;
    }
  }
  next_ = 0;
  countdown_ = 0;
  playing_ = !pairs_.empty();
}

void PL_TonePlayer::Stop() {
  pairs_.clear();
  playing_ = false;
  divisor_ = 0;
}

bool PL_TonePlayer::Tick() {
  if (!playing_) return false;
  if (countdown_ != 0) {
    --countdown_;
    return false;
  }
  const std::uint16_t before = divisor_;
  const PL_TonePair pair = pairs_[next_++];
  // With duration 2 the divisor sounds on this tick and the next two.
  countdown_ = pair.duration;
  if (pair.duration == 0) {
    playing_ = false;
    pairs_.clear();
    divisor_ = 0;
  } else {
    divisor_ = pair.divisor;
  }
  return divisor_ != before;
}

int PL_TonePlayer::FrequencyOf(std::uint16_t divisor) {
  if (divisor == 0) return 0;
  return static_cast<int>(std::lround(PL_SpeakerClock / divisor));
}
