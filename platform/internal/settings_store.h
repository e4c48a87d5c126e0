// The player's settings file, settings.ini in the user's folder of this program's files
// ($XDG_CONFIG_HOME/quorrel, else ~/.config/quorrel; none without an absolute path to either). The program reads it once at the start;
// it writes only the settings it keeps for the player (such as the window's last place), one
// line at a time, through the whole-file writer, so that no line the player wrote is lost.
#pragma once

#include <string>
#include <vector>

#include "settings_file.h"

namespace platform::services {

// Empty where there is no folder for it (settings::configFolder).
std::string settingsFilePath();

// The file's settings into `source`; each bad line is named in `problems`. A missing file is
// no problem; having no folder for it is one.
void loadSettingsFile(settings::SettingSource& source, const settings::ValueCheck& check,
                      std::vector<std::string>& problems);

// The file with `setting` set to `value`, as read at this moment. False with `failure` ("PATH:
// reason") when it could not be written; the file is then as it was.
bool storeSetting(settings::Setting setting, const std::string& value, std::string& failure);

}  // namespace platform::services
