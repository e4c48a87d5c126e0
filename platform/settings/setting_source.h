// Where a setting's value comes from: the command line over the environment over the settings
// file over the table's default. One rule for every setting and every source: blanks around a
// value are dropped, and a value that is then empty counts as unset.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "setting_table.h"

namespace platform::settings {

// A value with the words that name where it was set, for messages: "--scale=huge",
// "QUORREL_SCALE=huge" or "settings.ini:3: scale = huge".
struct ChosenValue {
  std::string value;  // empty: nothing sets it
  std::string origin;
  bool fromFile = false;
};

class SettingSource {
 public:
  // Reads one environment variable: null when it is not set.
  using Environment = std::function<const char*(const char*)>;

  // `std::getenv` unless told otherwise (tests and fuzzers keep the process's environment out).
  explicit SettingSource(Environment environment = std::getenv);

  void setFromCommandLine(Setting setting, const std::string& value, const std::string& origin);
  void setFromFile(Setting setting, const std::string& value, const std::string& origin);

  ChosenValue chosen(Setting setting) const;
  // The chosen value, else the table's default for it.
  std::string value(Setting setting) const;
  bool isSet(Setting setting) const { return !chosen(setting).value.empty(); }

 private:
  Environment environment;
  std::map<Setting, ChosenValue> commandLine;
  std::map<Setting, ChosenValue> file;
};

// The process's own: the entry fills its command line and file before the display starts;
// every reader in the layer asks it. Its environment is the process's, read when asked.
SettingSource& processSettings();

}  // namespace platform::settings
