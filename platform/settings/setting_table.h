// The host's settings in one table. Each is an environment variable; some are also a line of
// the settings file or set by a command-line option. The readers take their names from here,
// and --help, the manual page and the README's settings section are written from it, so a
// new setting is one more row (and its reader).
#pragma once

#include <optional>
#include <vector>

namespace platform::settings {

enum class Setting {
  Video,
  Window,
  WindowSize,
  WindowPlace,
  Monitor,
  Scale,
  Pacing,
  ScreenshotFolder,
  Record,
  Replay,
  Timedemo,
  Input,
  Capture,
  CaptureFrames,
  DisplayModes,
  FramesAfterInput,
  Debug,
  RegistryFolder,
  AnsiCodePage,
};

struct SettingRow {
  Setting setting;
  const char* name;          // the environment variable
  const char* values;        // what it takes, as the documents show it: "fit|integer|smooth", "DIR"
  const char* defaultValue;  // what its reader takes when nothing sets it; "" where it is worked out
  const char* defaultNote;   // the worked-out default in words, where defaultValue is ""
  const char* display;       // the display that reads it, or "" for every display
  const char* help;          // one line
  const char* fileKey;       // its key in the settings file, or nullptr where the file cannot set it
};

// An option that sets a setting: to `fixedValue`, or to the value typed with it when that is
// null (`--scale=integer` or `--scale integer`). An option with a fixed value may also take one
// after "=" for a second setting (`--window=2`).
struct OptionRow {
  const char* option;
  Setting setting;
  const char* fixedValue;
  const char* valueName;  // for options that take a value: "MODE"
  const char* help;       // one line
  std::optional<Setting> valueSetting = std::nullopt;
};

const std::vector<SettingRow>& settingTable();
const std::vector<OptionRow>& optionTable();

const SettingRow& settingRow(Setting setting);
const char* settingName(Setting setting);

}  // namespace platform::settings
