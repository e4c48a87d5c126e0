// The user's folder of this program's own files (the settings file, the registry's files).
#pragma once

#include <string>

namespace platform::settings {

// $XDG_CONFIG_HOME/quorrel where that is an absolute path, else ~/.config/quorrel where HOME
// is one; empty where neither is.
std::string configFolder();

// Why configFolder() is empty: the one line a feature without its folder says.
extern const char* const noConfigFolder;

}  // namespace platform::settings
