// The program's modules, handed to the support library in start-up order.
#pragma once

void RegisterProgramModules();
