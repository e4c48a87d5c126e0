#include "config_folder.h"

#include <cstdlib>

namespace platform::settings {
namespace {

// A relative or empty value names no folder: it would land in whatever folder the program is in.
std::string absoluteOrEmpty(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] == '/' ? value : "";
}

}  // namespace

const char* const noConfigFolder = "no folder for the program's files: neither XDG_CONFIG_HOME nor HOME is an absolute path";

std::string configFolder() {
  const std::string config = absoluteOrEmpty("XDG_CONFIG_HOME");
  if (!config.empty()) return config + "/quorrel";
  const std::string home = absoluteOrEmpty("HOME");
  return home.empty() ? "" : home + "/.config/quorrel";
}

}  // namespace platform::settings
