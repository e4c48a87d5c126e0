// The program's resources, registered before main runs by the source file generated from the
// program's .rc (see cmake/program_resources.cmake), and by tests through their seam.
#pragma once

#include "win32.h"

namespace platform::services {

// type and name: text or MAKEINTRESOURCEA numbers. The bytes are not copied: static data.
void addProgramResource(LPCSTR type, LPCSTR name, const BYTE* data, DWORD size);

}  // namespace platform::services
