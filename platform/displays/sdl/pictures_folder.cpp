/*
 * Finds the pictures folder by trying the environment, then the user-dirs file, then a default
 * under the home folder. Each source yields an empty string when it has no usable value, and that
 * moves picturesFolder() on to the next. The file's text is parsed apart from reading it, so the
 * parser needs only a string and the home folder.
 */
#include "pictures_folder.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace platform::displays {
namespace {

std::string absoluteOrEmpty(const char* value) {
  return value != nullptr && value[0] == '/' ? value : "";
}

// The value between the quotes of `"…"`, backslash escapes undone; false where unquoted.
bool unquote(const std::string& text, std::string& value) {
  if (text.size() < 2 || text[0] != '"') return false;
  value.clear();
  for (size_t at = 1; at < text.size(); ++at) {
    if (text[at] == '"') return true;
    // Skips the backslash and takes the next character as it is, so an escaped quote does not end
    // the value.
    if (text[at] == '\\' && at + 1 < text.size()) ++at;
    value += text[at];
  }
  return false;
}

// The folder a valid value names, else empty.
std::string folderOf(const std::string& value, const std::string& home) {
  const std::string homePrefix = "$HOME";
  // The name must end there or be followed by a slash: `$HOME/Pics` is expanded, while
  // `$HOMEWORK/Pics` is not and, being no absolute path, gives an empty result.
  if (value.rfind(homePrefix, 0) == 0 && (value.size() == homePrefix.size() || value[homePrefix.size()] == '/')) {
    return home.empty() ? "" : home + value.substr(homePrefix.size());
  }
  return value.rfind('/', 0) == 0 ? value : "";
}

}  // namespace

std::string picturesFolderFromUserDirs(const std::string& text, const std::string& home) {
  const std::string name = "XDG_PICTURES_DIR";
  std::string folder;
  std::istringstream lines(text);
  // As the shell that sources the file would: the last assignment wins.
  for (std::string line; std::getline(lines, line);) {
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, name.size(), name) != 0) continue;
    const size_t equals = start + name.size();
    std::string value;
    // The equals sign must follow the name directly, as in a shell, so a space before it makes the
    // line invalid.
    if (equals >= line.size() || line[equals] != '=' || !unquote(line.substr(equals + 1), value)) continue;
    const std::string named = folderOf(value, home);
    // An invalid later line leaves an earlier valid one standing.
    if (!named.empty()) folder = named;
  }
  return folder;
}

std::string picturesFolder() {
  const std::string fromEnvironment = absoluteOrEmpty(std::getenv("XDG_PICTURES_DIR"));
  if (!fromEnvironment.empty()) return fromEnvironment;
  const std::string home = absoluteOrEmpty(std::getenv("HOME"));
  std::string config = absoluteOrEmpty(std::getenv("XDG_CONFIG_HOME"));
  if (config.empty() && !home.empty()) config = home + "/.config";
  if (!config.empty()) {
    std::ifstream dirs(config + "/user-dirs.dirs");
    // A file that cannot be opened reads as empty text, which names no folder, so the default
    // below applies.
    const std::string text((std::istreambuf_iterator<char>(dirs)), std::istreambuf_iterator<char>());
    const std::string named = picturesFolderFromUserDirs(text, home);
    if (!named.empty()) return named;
  }
  return home.empty() ? "" : home + "/Pictures";
}

}  // namespace platform::displays
