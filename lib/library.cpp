/*
 * Runs start-up and shutdown for the library and the registered modules. LB_Startup copies the
 * null guard, catches Ctrl-C, takes a small reserve block and probes for enough budgeted memory.
 * It then seeds the random generator, installs the critical-error handler and starts the modules
 * in registered order. LB_Shutdown clears LibraryStarted and stops the modules in reverse order.
 * LB_Exit frees the reserve unless a critical error is being handled.
 */
#include "lib/library.h"

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "lib/critical.h"
#include "lib/exit.h"
#include "lib/heap_check.h"
#include "lib/memory.h"
#include "lib/random.h"
#include "lib/reserve.h"

unsigned char LibraryStarted = 0;
unsigned char SwitchFlags[SW_COUNT] = {};

namespace {

constexpr long StartupMemoryTest = 340000;
constexpr std::size_t ReserveSize = 4096;

std::vector<LB_Module> Modules;
void* ReserveBlock = nullptr;

// BL_SEED fixes the game's random sequence (tests, recorded sessions);
// otherwise the seed is the time of day like any other run.
unsigned LBL_RandomSeed() {
  if (const char* env = std::getenv("BL_SEED")) {
    char* end = nullptr;
    unsigned long seed = std::strtoul(env, &end, 10);
    // Text without leading digits falls back to the time; digits followed by other characters
    // still count.
    if (end != env) return static_cast<unsigned>(seed);
  }
  return static_cast<unsigned>(std::time(nullptr)) & 0xFFFFu;
}

void LBL_OnInterrupt(int) { LB_CtrlBreak(); }

}  // namespace

bool LBL_TakeReserve() {
  if (!ReserveBlock) ReserveBlock = LB_Alloc(ReserveSize);
  return ReserveBlock != nullptr;
}

void LBL_ReleaseReserve() {
  if (ReserveBlock && !CriticalErrorActive) {
    LB_Free(ReserveBlock);
    ReserveBlock = nullptr;
  }
}

void LB_SetModules(const LB_Module* modules, int count) {
  Modules.assign(modules, modules + count);
}

void LB_CtrlBreak() {
  // Declined: Ctrl-Break and Ctrl-C never end the program.
  std::signal(SIGINT, LBL_OnInterrupt);
}

void LB_Startup() {
  LBL_TakeNullGuard();
  std::signal(SIGINT, LBL_OnInterrupt);

  if (!LBL_TakeReserve()) LB_Exit("No memory!");

  if (void* test = LB_Alloc(StartupMemoryTest)) {
    LB_Free(test);
  } else {
    long free = LB_FreeMemory();
    LB_Exit("Sorry, but you need about %ldK more free main memory to run Brainlark.\n",
            (StartupMemoryTest - free + 2047) / 1024);
  }

  LB_SeedRandom(LBL_RandomSeed());
  LBL_InstallCriticalErrorHandler();

  for (const LB_Module& module : Modules) module.start();
  LibraryStarted = 1;
}

void LB_Shutdown() {
  LibraryStarted = 0;
  for (auto module = Modules.rbegin(); module != Modules.rend(); ++module) module->stop();
}
