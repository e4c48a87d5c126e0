// The user's folder of this program's own files (the settings file, the registry's files).
#pragma once

#include <string>

namespace platform::settings {

// $XDG_CONFIG_HOME/quorrel where that is an absolute path, else ~/.config/quorrel.
std::string configFolder();

}  // namespace platform::settings
