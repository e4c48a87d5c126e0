// What `--help` prints: the options and settings from the table of settings, then the keys and
// the exit status.
#pragma once

#include <string>

namespace platform::entry {

std::string usageText();

}  // namespace platform::entry
