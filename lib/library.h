// Start-up and shutdown of the support library and of every module.
#pragma once

// A module's start and stop routines; both must be idempotent.
struct LB_Module {
  const char* name;
  void (*start)();
  void (*stop)();
};

// The program registers its modules, in start-up order, before LB_Startup.
void LB_SetModules(const LB_Module* modules, int count);

void LB_Startup();
void LB_Shutdown();
void LB_CtrlBreak();

extern unsigned char LibraryStarted;

// The seven command-line switch flags, in switch-table order.
enum {
  SW_GRAPHICS,
  SW_NOMOUSE,
  SW_POLLMOUSE,
  SW_POLLKEYBOARD,
  SW_HEAP,
  SW_SCREENSHOTS,
  SW_FORCEPIC,
  SW_COUNT
};
extern unsigned char SwitchFlags[SW_COUNT];
