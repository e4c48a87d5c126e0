// Every setting's value checked before a display starts, whichever display will read it: a
// mistyped value is named (exit code 2) even where the chosen display would not use it, and a
// setting the chosen display does not read is named.
#pragma once

#include <string>
#include <vector>

#include "setting_source.h"

namespace platform::entry {

// False with `why` when `value` is not one that `setting` takes.
bool checkSettingValue(settings::Setting setting, const std::string& value, std::string& why);

// False with a one-line `error` naming the first bad value and where it was set.
bool checkSettings(const settings::SettingSource& source, std::string& error);

// One line for each setting given on the command line or in the environment that only another
// display reads ("QUORREL_INPUT=walk.txt: only the headless display reads it, not sdl").
std::vector<std::string> settingsUnusedBy(const std::string& display, const settings::SettingSource& source);

}  // namespace platform::entry
