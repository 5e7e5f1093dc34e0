// The records of game/records.h as bytes: little-endian, no padding, field
// by field. Each routine reads or writes exactly the record's size.
#pragma once

#include <cstdint>

#include "game/records.h"

void WriteGameOptions(std::uint8_t* out, const GameOptions& options);
void ReadGameOptions(const std::uint8_t* in, GameOptions& options);

void WritePlayerStats(std::uint8_t* out, const PlayerStats& stats);
void ReadPlayerStats(const std::uint8_t* in, PlayerStats& stats);

void WritePlayer(std::uint8_t* out, const Player& player);
void ReadPlayer(const std::uint8_t* in, Player& player);

// usedMarkers is written as four zero bytes and left untouched on reading.
void WriteGameState(std::uint8_t* out, const GameStateRecord& state);
void ReadGameState(const std::uint8_t* in, GameStateRecord& state);
