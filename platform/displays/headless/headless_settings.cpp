#include "headless_settings.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "display_modes.h"
#include "setting_text.h"

namespace platform::displays {
namespace {

using settings::Setting;

std::string settingError(const settings::ChosenValue& given, const std::string& why) {
  return given.origin + ": " + why;
}

bool readScript(const char* path, std::vector<ScriptEvent>& events, std::string& error) {
  std::ifstream file(path);
  if (!file) {
    error = std::string("cannot be read: ") + std::strerror(errno);
    return false;
  }
  return parseInputScript(file, events, error);
}

// Makes the folder if needed and proves that a file can be made in it.
bool prepareCaptureFolder(const std::string& folder, std::string& error) {
  std::error_code failure;
  std::filesystem::create_directories(folder, failure);
  if (failure) {
    error = "cannot make the folder: " + failure.message();
    return false;
  }
  std::string probe = folder + "/.capture-probe-" + std::to_string(getpid());
  std::FILE* file = std::fopen(probe.c_str(), "wb");
  if (!file) {
    error = std::string("cannot write there: ") + std::strerror(errno);
    return false;
  }
  std::fclose(file);
  std::remove(probe.c_str());
  return true;
}

}  // namespace

bool parseFramesAfterInput(const std::string& value, uint32_t& frames, std::string& why) {
  if (settings::parseDecimal(value, frames)) return true;
  why = "not a number of frames";
  return false;
}

bool checkHeadlessSetting(Setting setting, const std::string& value, std::string& why) {
  HeadlessSettings headless;
  switch (setting) {
    case Setting::CaptureFrames:
      return parseFrameSelection(value, headless.captureFrames, why);
    case Setting::DisplayModes:
      return parseDisplayModes(value, headless.modes, why);
    case Setting::FramesAfterInput:
      return parseFramesAfterInput(value, headless.framesAfterInput, why);
    default:
      return true;
  }
}

bool readHeadlessSettings(HeadlessSettings& headless, std::string& error, const settings::SettingSource& source) {
  std::string why;
  if (const settings::ChosenValue script = source.chosen(Setting::Input); !script.value.empty()) {
    if (!readScript(script.value.c_str(), headless.script, why)) {
      error = settingError(script, why);
      return false;
    }
  }
  if (!parseFrameSelection(source.value(Setting::CaptureFrames), headless.captureFrames, why)) {
    error = settingError(source.chosen(Setting::CaptureFrames), why);
    return false;
  }
  if (const settings::ChosenValue folder = source.chosen(Setting::Capture); !folder.value.empty()) {
    if (!prepareCaptureFolder(folder.value, why)) {
      error = settingError(folder, why);
      return false;
    }
    // Absolute, so that frames still land there when the program moves to its data folder.
    headless.captureFolder = std::filesystem::absolute(folder.value).string();
  }
  headless.modes = commonDisplayModes();
  if (const settings::ChosenValue modes = source.chosen(Setting::DisplayModes); !modes.value.empty()) {
    if (!parseDisplayModes(modes.value, headless.modes, why)) {
      error = settingError(modes, why);
      return false;
    }
  }
  if (!parseFramesAfterInput(source.value(Setting::FramesAfterInput), headless.framesAfterInput, why)) {
    error = settingError(source.chosen(Setting::FramesAfterInput), why);
    return false;
  }
  return true;
}

}  // namespace platform::displays
