// Random but game-shaped headless scripts for the soak run.
//
// One seed gives one script, the same on every machine: the generator uses
// its own small random generator, not the standard library's distributions.
// The scripts are biased so that real games start and go on: a New Game
// comes first most of the time, questions get answers in the form the
// current level expects, and the dialogs that open are usually closed again;
// around that come random keys, clicks, waits long enough for a timed
// question to run out, hints, pauses, saves, loads, stops and quits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace soak {

// The scripts for game number `seed` (docs/script.md), one per run of the
// program; mostly one, sometimes two or three, where a later run may load
// the game an earlier one saved and finds its settings.
std::vector<std::string> MakeScripts(std::uint32_t seed);

// How a game's folder and surroundings differ from the bundled data.
struct GameVariant {
  std::vector<std::string> leftOut;    // optional files removed: picture, icons, word list
  bool damageBetweenSessions = false;  // the saved game and settings get damaged bytes
  long heap = 0;                       // BL_HEAP in bytes; 0 for the default budget
  std::vector<std::string> switches;   // command-line switches before the name
};
GameVariant MakeVariant(std::uint32_t seed);

// The virtual clock's start for that game ("YYYY-MM-DD HH:MM:SS"); now and
// then a minute before midnight or the year's end, so that dates roll over
// during a game.
std::string MakeClockStart(std::uint32_t seed);

}  // namespace soak
