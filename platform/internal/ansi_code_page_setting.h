// QUORREL_ANSI_CODE_PAGE, checked at the start of the process like the display's settings.
#pragma once

#include <string>

namespace platform::services {

// False with a one-line `error` naming the variable when it is set (not empty) but names no
// code page that converts here.
bool checkAnsiCodePageSetting(std::string& error);

}  // namespace platform::services
