/*
 * Keeps one map for the command line and one for the file, and asks the environment between them
 * at each lookup. Values are trimmed on the way in or, for the environment, when read, so a blank
 * one falls through to the next source.
 */
#include "setting_source.h"

#include <cstdlib>

#include "setting_text.h"

namespace platform::settings {
namespace {

// A blank value erases what the same layer held: "fit" followed by " " leaves the setting unset
// there.
void setTrimmed(std::map<Setting, ChosenValue>& layer, Setting setting, const std::string& value,
                const std::string& origin) {
  std::string kept = trimmed(value);
  if (kept.empty()) {
    layer.erase(setting);
  } else {
    layer[setting] = {kept, origin};
  }
}

}  // namespace

SettingSource::SettingSource(Environment environment) : environment(std::move(environment)) {}

void SettingSource::setFromCommandLine(Setting setting, const std::string& value, const std::string& origin) {
  setTrimmed(commandLine, setting, value, origin);
}

void SettingSource::setFromFile(Setting setting, const std::string& value, const std::string& origin) {
  setTrimmed(file, setting, value, origin);
  // The entry is missing when the value was blank, so it has to be looked up again.
  if (auto written = file.find(setting); written != file.end()) written->second.fromFile = true;
}

ChosenValue SettingSource::chosen(Setting setting) const {
  if (auto given = commandLine.find(setting); given != commandLine.end()) return given->second;
  const char* name = settingName(setting);
  if (const char* variable = environment(name)) {
    std::string value = trimmed(variable);
    // The origin quotes the variable untrimmed, as the user set it.
    if (!value.empty()) return {value, std::string(name) + "=" + variable, false};
  }
  if (auto written = file.find(setting); written != file.end()) return written->second;
  return {};
}

std::string SettingSource::value(Setting setting) const {
  ChosenValue given = chosen(setting);
  return given.value.empty() ? settingRow(setting).defaultValue : given.value;
}

SettingSource& processSettings() {
  static SettingSource process;
  return process;
}

}  // namespace platform::settings
