/*
 * Checks setting values and finds the ones the chosen display will not read. One check of a single
 * value serves both the loader of the settings file, which gets it from main, and the pass over
 * the whole table that runs before a display is created.
 */
#include "setting_checks.h"

#include "ansi_code_page_setting.h"
#include "display_list.h"

namespace platform::entry {

bool checkSettingValue(settings::Setting setting, const std::string& value, std::string& why) {
  if (setting == settings::Setting::AnsiCodePage) return services::checkAnsiCodePage(value, why);
  return displays::checkDisplaySetting(setting, value, why);
}

bool checkSettings(const settings::SettingSource& source, std::string& error) {
  for (const settings::SettingRow& row : settings::settingTable()) {
    const settings::ChosenValue given = source.chosen(row.setting);
    std::string why;
    // An empty value counts as not given and passes unchecked.
    if (given.value.empty() || checkSettingValue(row.setting, given.value, why)) continue;
    // An empty display name in the row means that no single display owns the setting, so the
    // message then starts with the origin.
    error = (*row.display ? std::string(row.display) + ": " : std::string()) + given.origin + ": " + why;
    return false;
  }
  return true;
}

std::vector<std::string> settingsUnusedBy(const std::string& display, const settings::SettingSource& source) {
  std::vector<std::string> unused;
  for (const settings::SettingRow& row : settings::settingTable()) {
    const settings::ChosenValue given = source.chosen(row.setting);
    // The file holds the player's standing choices, for whichever display runs.
    if (given.value.empty() || given.fromFile || !*row.display || display == row.display) continue;
    unused.push_back(given.origin + ": only the " + row.display + " display reads it, not " + display);
  }
  return unused;
}

}  // namespace platform::entry
