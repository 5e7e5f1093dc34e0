#include "lib/exit.h"
#include "platform/backend.h"

std::unique_ptr<PL_Backend> PLL_OpenSdl() {
  LB_Exit("PL_Open: the SDL backend is being built");
}
