// The user's own folders, as the desktop names them.
#pragma once

#include <string>

// Where screenshots go: the pictures folder (XDG_PICTURES_DIR, from the
// environment or ~/.config/user-dirs.dirs), else ~/Pictures when it exists,
// else the home folder; "." without a home.
std::string PL_PicturesFolder();

// The value of `key` in the text of a user-dirs.dirs file, with $HOME
// replaced by `home`; "" when the file does not set it.
std::string PL_UserDirFromText(const std::string& text, const std::string& key,
                               const std::string& home);
