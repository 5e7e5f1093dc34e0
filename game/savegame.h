// The saved game, DatabaseName + ".SAV": the game's records byte for byte,
// guarded by a version number. One per database.
#pragma once

inline constexpr int SaveVersion = 6;
// Version, GameState and the four players; the markers come on top.
inline constexpr long SaveFixedSize = 2 + 161 + 4 * 490;

// Saves the game in progress; asks before replacing an old one. True when
// it was written.
bool SaveGame();

// Reads the saved game back into GameState, the markers and Players. A file
// that is missing, of another version or that does not fit the open
// database is refused with a message and changes nothing. True when read.
bool LoadGame();
