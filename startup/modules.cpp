/*
 * Registers one fixed table of named start and stop routines with the support library, with
 * drawing first and the database last.
 */
#include "startup/modules.h"

#include "db/db.h"
#include "gfx/draw.h"
#include "gfx/input.h"
#include "gfx/sound.h"
#include "lib/library.h"
#include "ui/control.h"
#include "ui/menu.h"
#include "ui/window.h"

namespace {

// Start-up order; they stop in reverse.
constexpr LB_Module ProgramModules[] = {
    {"drawing", DR_Startup, DR_Shutdown},  {"input", IN_Startup, IN_Shutdown},
    {"sound", SD_Startup, SD_Shutdown},    {"menus", MN_Init, MN_Shutdown},
    {"controls", CT_Init, CT_Shutdown},    {"windows", WN_Init, WN_Shutdown},
    {"database", DB_Startup, DB_Shutdown},
};

}  // namespace

void RegisterProgramModules() {
  // The count comes from the table itself, so adding an entry needs no other change.
  LB_SetModules(ProgramModules, static_cast<int>(std::size(ProgramModules)));
}
