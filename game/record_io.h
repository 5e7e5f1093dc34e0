// The records of game/records.h as bytes: little-endian, no padding, field
// by field. Each routine reads or writes exactly the record's size.
#pragma once

#include <cstddef>
#include <cstdint>

#include "game/records.h"

void WriteGameOptions(std::uint8_t* out, const GameOptions& options);
void ReadGameOptions(const std::uint8_t* in, GameOptions& options);

void WritePlayerStats(std::uint8_t* out, const PlayerStats& stats);
void ReadPlayerStats(const std::uint8_t* in, PlayerStats& stats);

void WritePlayer(std::uint8_t* out, const Player& player);
void ReadPlayer(const std::uint8_t* in, Player& player);

// A name read from a file: ends inside its field, and any byte the font
// cannot draw (below 32 or above 127, found only in a damaged file) becomes
// '?', since drawing it would end the program.
void MakeNameDrawable(char* name, std::size_t size);

// usedMarkers is written as four zero bytes and left untouched on reading.
void WriteGameState(std::uint8_t* out, const GameStateRecord& state);
void ReadGameState(const std::uint8_t* in, GameStateRecord& state);
