// The one module the host knows: the program itself.
#pragma once

#include "win32.h"

namespace platform::services {

HMODULE programModule();

// NULL and the program's module both mean the program.
bool isProgramModule(HMODULE module);

}  // namespace platform::services
