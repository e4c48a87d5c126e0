// Every setting of the table, the first byte choosing which and the rest its value: the check
// that runs before any display starts, and the display's own reading of it through a source of
// settings (no setenv, whose copies the C library keeps for good).
#include <cstdlib>

#include "display_modes.h"
#include "fuzz_input.h"
#include "sdl/sdl_settings.h"
#include "setting_checks.h"
#include "setting_source.h"

namespace settings = platform::settings;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const auto& table = settings::settingTable();
  const settings::SettingRow& row = table[data[0] % table.size()];
  // The environment holds no NUL: a value ends at the first one.
  const std::string value = textOf(data + 1, size - 1).c_str();
  std::string why;
  const bool taken = platform::entry::checkSettingValue(row.setting, value, why);
  if (!taken && why.empty()) std::abort();
  if (row.setting == settings::Setting::DisplayModes) {
    std::vector<platform::DisplayMode> modes;
    if (platform::displays::parseDisplayModes(value, modes, why) && modes.empty()) std::abort();
  }
  // A replay's value names a file: what it holds is only read when the display starts.
  if (row.setting == settings::Setting::Replay || row.setting == settings::Setting::Timedemo) return 0;
  settings::SettingSource source(
      [&](const char* name) -> const char* { return name == std::string(row.name) ? value.c_str() : nullptr; });
  platform::displays::SdlSettings sdl;
  std::string error;
  // What the check let through, the display takes.
  if (!platform::displays::readSdlSettings(sdl, error, source) && taken) std::abort();
  return 0;
}
