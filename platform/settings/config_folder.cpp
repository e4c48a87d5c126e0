/*
 * Builds the folder's path from the environment on each call, taking an unset variable as empty;
 * it neither creates nor checks the folder.
 */
#include "config_folder.h"

#include <cstdlib>

namespace platform::settings {
namespace {

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? "" : value;
}

}  // namespace

std::string configFolder() {
  const std::string config = environment("XDG_CONFIG_HOME");
  if (!config.empty() && config[0] == '/') return config + "/quorrel";
  return environment("HOME") + "/.config/quorrel";
}

}  // namespace platform::settings
