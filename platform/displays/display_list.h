// The displays this layer can show the program on, chosen by name (QUORREL_VIDEO). This is
// the one place that names them: a new display is one more entry in the list.
#pragma once

#include <memory>
#include <string>

#include "display_backend.h"
#include "setting_table.h"

namespace platform::displays {

struct DisplayBootstrap {
  const char* name;
  const char* description;
  // Null with a one-line `error` when the display cannot run here.
  std::unique_ptr<DisplayBackend> (*create)(std::string& error);
  // False with `why` for a value of one of its settings that it would refuse; null when it
  // reads none.
  bool (*checkSetting)(settings::Setting setting, const std::string& value, std::string& why);
};

// False with `why` when no display is called `name`.
bool checkDisplayName(const std::string& name, std::string& why);

// False with `why` when the display that reads `setting` would refuse `value`, whichever
// display runs, so that a mistyped setting is named even where it is not used.
bool checkDisplaySetting(settings::Setting setting, const std::string& value, std::string& why);

// The name of the display that `name` chooses: its own spelling, or the default's for an empty
// name; empty for a name no display has.
std::string chosenDisplayName(const std::string& name);

// The display called `name`, or the default for a null or empty name. Null with a one-line
// `error` for an unknown name or a display that cannot run here.
std::unique_ptr<DisplayBackend> createDisplay(const char* name, std::string& error);

}  // namespace platform::displays
