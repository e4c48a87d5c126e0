// The ANSI code page's setting, checked at the start of the process like the display's settings.
#pragma once

#include <string>

namespace platform::services {

// False with `why` when `value` names no code page that converts here.
bool checkAnsiCodePage(const std::string& value, std::string& why);

// Decides the run's ANSI code page from the setting and the locale, before the program asks:
// GetACP then answers without taking memory.
void decideAnsiCodePage();

}  // namespace platform::services
