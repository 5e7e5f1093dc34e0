// Where the program's files live once it is installed. Its own data files
// (font, word list, sample database) are looked for beside the database,
// in the current folder, in $BL_DATA, in $XDG_DATA_HOME/brainlark and in
// the installed data folder, in that order. A player's files (settings,
// high scores, saved game) go beside the database when that folder can be
// written and is not the installed data folder, else into
// $XDG_DATA_HOME/brainlark under the database's name.
#pragma once

#include <string>
#include <vector>

// The folder of the database in use ("" for the current folder).
void LB_SetDatabaseFolder(const std::string& folder);

// The folders searched for data files, in order, without duplicates.
std::vector<std::string> LB_DataFolders();
// The first existing `name` in those folders; `name` itself if none has it.
std::string LB_FindDataFile(const std::string& name);
// The same in the user's and the installed data folder only ("" if none
// has it): where the sample database comes from when the user names none.
std::string LB_FindInstalledFile(const std::string& name);

// $XDG_DATA_HOME/brainlark (~/.local/share/brainlark); "" with no home.
std::string LB_UserDataFolder();

// True when a file can be created in `folder` right now (tried, not
// guessed from permission bits, which say nothing for root or read-only
// file systems).
bool LB_FolderWritable(const std::string& folder);

// Where the file `databaseName` + `extension` (".BLC", ".SAV") is read
// and written. The user folder is created when it is chosen.
std::string LB_PlayerFilePath(const std::string& databaseName, const std::string& extension);

// Removes the temporary files a killed run left where the player's files
// of `databaseName` are written (beside it and in the user folder).
void LB_RemovePlayerFileLeftovers(const std::string& databaseName);

// The file `base` + `extension` (".BLD", ".BLI" ...) as it lies on the disk:
// the name as given when that file exists, else a file of the folder whose
// name is `base` followed by the extension in another case ("quiz.bld" for
// ".BLD"), else the name as given (for a file still to be made).
std::string LB_CompanionFile(const std::string& base, const std::string& extension);

// A database named with its extension ("quiz.bld", "QUIZ.BLD"): the name
// without it, unless a file of that full name plus ".BLD" exists. Any other
// name comes back unchanged.
std::string LB_DatabaseBaseName(const std::string& name);
