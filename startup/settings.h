// The per-database settings and high-score file, DatabaseName + ".BLC".
#pragma once

inline constexpr int SettingsFormat = 11;
inline constexpr long SettingsFileSize = 1526;

// Sets the built-in high scores and subject choice, then reads the file
// over them when it is there and of our format; gives every player the
// preferred subject choice and clears the new-entry marks.
void ReadConfiguration();

// Writes the preferred options, subject choice and high scores, unless the
// file already holds them. A file that cannot be written is skipped
// silently; the old file stays whole.
void WriteConfiguration();
