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

const char* setting(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

std::string settingError(const char* name, const char* value, const std::string& why) {
  return std::string(name) + "=" + value + ": " + why;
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

bool readHeadlessSettings(HeadlessSettings& settings, std::string& error) {
  std::string why;
  if (const char* path = setting("QUORREL_INPUT")) {
    if (!readScript(path, settings.script, why)) {
      error = settingError("QUORREL_INPUT", path, why);
      return false;
    }
  }
  settings.captureFrames.all = true;
  if (const char* frames = setting("QUORREL_CAPTURE_FRAMES")) {
    if (!parseFrameSelection(frames, settings.captureFrames, why)) {
      error = settingError("QUORREL_CAPTURE_FRAMES", frames, why);
      return false;
    }
  }
  if (const char* folder = setting("QUORREL_CAPTURE")) {
    if (!prepareCaptureFolder(folder, why)) {
      error = settingError("QUORREL_CAPTURE", folder, why);
      return false;
    }
    // Absolute, so that frames still land there when the program moves to its data folder.
    settings.captureFolder = std::filesystem::absolute(folder).string();
  }
  settings.modes = commonDisplayModes();
  if (const char* modes = setting("QUORREL_DISPLAY_MODES")) {
    if (!parseDisplayModes(modes, settings.modes, why)) {
      error = settingError("QUORREL_DISPLAY_MODES", modes, why);
      return false;
    }
  }
  if (const char* frames = setting("QUORREL_FRAMES_AFTER_INPUT")) {
    if (!parseDecimal(frames, settings.framesAfterInput)) {
      error = settingError("QUORREL_FRAMES_AFTER_INPUT", frames, "not a number of frames");
      return false;
    }
  }
  return true;
}

}  // namespace platform::displays
