// What the file calls share: paths in the host's spelling and errno as the platform's error.
#pragma once

#include <string>

#include "win32.h"

namespace platform::services {

// Backslashes separate like slashes.
std::string hostPath(const char* path);

DWORD errorFromErrno(int error);

// Sets the last error from errno and returns FALSE, for the BOOL calls.
BOOL failFromErrno();

}  // namespace platform::services
