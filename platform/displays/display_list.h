// The displays this layer can show the program on, chosen by name (QUORREL_VIDEO). This is
// the one place that names them: a new display is one more entry in the list.
#pragma once

#include <memory>
#include <string>

#include "display_backend.h"

namespace platform::displays {

struct DisplayBootstrap {
  const char* name;
  const char* description;
  // Null with a one-line `error` when the display cannot run here.
  std::unique_ptr<DisplayBackend> (*create)(std::string& error);
};

// The display called `name`, or the default for a null or empty name. Null with a one-line
// `error` for an unknown name or a display that cannot run here.
std::unique_ptr<DisplayBackend> createDisplay(const char* name, std::string& error);

}  // namespace platform::displays
