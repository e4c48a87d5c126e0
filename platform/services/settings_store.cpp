/*
 * Finds, reads and rewrites the user's settings file. Loading hands the whole text to the settings
 * parser and gathers problems in a list; storing reads the text afresh, changes one setting's line
 * and writes the whole file back.
 */
#include "settings_store.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "config_folder.h"
#include "registry/private_folder.h"
#include "whole_file_writer.h"

namespace platform::services {
namespace {

// The file's text; false (with `failure`) only when it exists and cannot be read.
bool readText(const std::string& path, std::string& text, std::string& failure) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    // A file not there yet is no failure: `text` stays as the caller passed it, empty for both
    // callers here.
    if (errno == ENOENT) return true;
    failure = path + ": " + std::strerror(errno);
    return false;
  }
  std::stringstream contents;
  contents << file.rdbuf();
  text = contents.str();
  return true;
}

}  // namespace

std::string settingsFilePath() {
  const std::string folder = settings::configFolder();
  // With XDG_CONFIG_HOME=/cfg this gives /cfg/quorrel/settings.ini; without the empty check, no
  // folder would give /settings.ini at the filesystem root.
  return folder.empty() ? "" : folder + "/settings.ini";
}

void loadSettingsFile(settings::SettingSource& source, const settings::ValueCheck& check,
                      std::vector<std::string>& problems) {
  const std::string path = settingsFilePath();
  if (path.empty()) {
    problems.push_back(std::string("the settings file is not read: ") + settings::noConfigFolder);
    return;
  }
  std::string text;
  std::string failure;
  if (!readText(path, text, failure)) {
    problems.push_back(failure);
    return;
  }
  settings::readSettingsText(text, path, check, source, problems);
}

bool storeSetting(settings::Setting setting, const std::string& value, std::string& failure) {
  const std::string path = settingsFilePath();
  if (path.empty()) {
    failure = settings::noConfigFolder;
    return false;
  }
  std::string text;
  // Must stop here: going on with empty text would replace the user's other settings with this one
  // line.
  if (!readText(path, text, failure)) return false;
  if (!makePrivateFolders(settings::configFolder())) {
    failure = settings::configFolder() + ": " + std::strerror(errno);
    return false;
  }
  return files::writeWholeFile(path, settings::withSettingLine(text, setting, value), 0644, failure) == 0;
}

}  // namespace platform::services
