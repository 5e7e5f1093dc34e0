// The program's version, from CMake's project(VERSION) (BL_VERSION, set on
// bl_lib), and the about box's lines that carry a database's texts: the game
// shows them, bldc checks that the texts fit the line.
#pragma once

#include <cstddef>
#include <string_view>

inline constexpr char LB_VersionTitle[] = "Brainlark v" BL_VERSION;

inline constexpr char LB_AboutAuthorLine[] = "Database by %s";
inline constexpr char LB_AboutArtistLine[] = "Cover screen by %s";
inline constexpr char LB_AboutEditorLine[] = "Database edited by %s";

// The characters a one-"%s" line takes before its text is put in.
constexpr std::size_t LB_AboutLineOwnLength(std::string_view line) { return line.size() - 2; }
