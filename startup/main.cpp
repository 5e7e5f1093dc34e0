// The program's entry: console lines, command line, start-up, main loop,
// quitting.
#include <cstdio>

#include "db/db.h"
#include "game/answer.h"
#include "game/humor.h"
#include "game/records.h"
#include "gfx/cursor.h"
#include "gfx/input.h"
#include "lib/critical.h"
#include "lib/data_files.h"
#include "lib/exit.h"
#include "lib/library.h"
#include "lib/memory.h"
#include "pictures/pictures.h"
#include "screens/main_loop.h"
#include "startup/command_line.h"
#include "startup/critical_dialog.h"
#include "startup/database_progress.h"
#include "startup/modules.h"
#include "startup/settings.h"
#include "ui/menu.h"
#include "ui/status.h"
#include "ui/window.h"

namespace {

void ShowTitlePicture() {
  MN_HideStatus(1);
  ReadPicture();
  WN_RedrawAll();
  IN_WaitKeyOrClick(nullptr);
  WN_FreeBackground();
  MN_HideStatus(0);
}

void ReadConfigurationFiles() {
  MN_PushStatusText("Please wait...");
  Window* message = WN_NewMessage("Reading configuration files", 0, 0);
  WN_ShowWindow(message, 1);
  ReadElimination();
  LoadHumor();
  ReadConfiguration();
  // From now on changed options and new high scores are written at once.
  SetConfigurationStore(WriteConfiguration);
  MN_PopStatus();
  WN_CloseWindow(message);
}

[[noreturn]] void Quit() {
  ++DR_CursorHide;
  DR_RemoveCursor();
  Window* message = WN_NewMessage("Quitting...", 0, 0);
  MN_SetStatus("Thanks for using Brainlark!");
  WN_ShowWindow(message, 1);
  WriteConfiguration();
  LB_Exit(nullptr);
}

// Closing the window ends the program from any screen the same way.
void QuitFromAnywhere() { Quit(); }

}  // namespace

int main(int argc, char** argv) {
  AnswerInformationRequests(argc, argv);
  std::printf("%s\n", VersionLine.c_str());
  std::printf("%ld bytes of memory available.\n", LB_FreeMemory());
  std::printf("Please wait - initializing libraries...\n");
  std::fflush(stdout);

  if (argc > 1) ParseCommandLine(argc, argv);
  if (DatabaseName[0] == '\0' && !FindDatabaseByProgramName(argv[0])) FindFirstDatabase();
  // A name given with its extension ("quiz.bld") names the same database.
  SetDatabaseName(LB_DatabaseBaseName(DatabaseName).c_str());
  UseDatabaseFolder();
  LB_RemovePlayerFileLeftovers(DatabaseName);

  RegisterProgramModules();
  LB_SetCriticalErrorDialog(CriticalErrorDialogWindow);
  LB_Startup();
  IN_SetQuitRoutine(QuitFromAnywhere);
  MN_HideMenus(1);

  const bool titlePicture = SwitchFlags[SW_FORCEPIC] != 0;
  if (titlePicture) ShowTitlePicture();

  InstallDatabaseProgress();
  InstallScreenHooks();
  DB_OpenDatabase(DatabaseName);
  ReadIcons();
  if (!titlePicture) ReadPicture();
  ReadConfigurationFiles();
  DB_CacheDatabase();
  MN_HideMenus(0);

  RunMainMenu();
  Quit();
}
