/*
 * Gathers the headless display's settings from a source of chosen values and checks them. Each
 * value goes through its own parser, and the first failure stops the reading with a message that
 * starts with the value's origin. The same parsers serve a check that can run without a display
 * and touches no files.
 */
#include "headless_settings.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <istream>

#include "display_modes.h"
#include "setting_text.h"
#include "whole_file_writer.h"

namespace platform::displays {
namespace {

using settings::Setting;

std::string settingError(const settings::ChosenValue& given, const std::string& why) {
  return given.origin + ": " + why;
}

// Makes the folder if needed and proves that a file can be made in it.
bool prepareCaptureFolder(const std::string& folder, std::string& error) {
  // With an error code, create_directories reports failure here instead of throwing; a folder that
  // already exists is no failure.
  std::error_code failure;
  std::filesystem::create_directories(folder, failure);
  if (failure) {
    error = "cannot make the folder: " + failure.message();
    return false;
  }
  // Only the opening of the probe matters: finish() is not called on it.
  const files::WholeFileWriter probe(folder + "/.capture-probe");
  if (!probe.ok()) {
    error = std::string("cannot write there: ") + std::strerror(probe.errorNumber());
    return false;
  }
  return true;
}

}  // namespace

bool parseFramesAfterInput(const std::string& value, uint32_t& frames, std::string& why) {
  uint32_t parsed = 0;
  if (!settings::parseDecimal(value, parsed)) {
    why = "not a number of frames";
    return false;
  }
  if (parsed > maxFramesAfterInput) {
    why = "more frames than the most, " + std::to_string(maxFramesAfterInput);
    return false;
  }
  // Assigned only after both checks, so a refused value leaves the caller's number as it was.
  frames = parsed;
  return true;
}

bool checkHeadlessSetting(Setting setting, const std::string& value, std::string& why) {
  // A scratch target for the parsers: the parsed values are dropped, and only the verdict and
  // `why` reach the caller.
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

// Fields are filled one after another, so after a failure `headless` may be partly set and should
// be discarded, as HeadlessDisplay::create does.
bool readHeadlessSettings(HeadlessSettings& headless, std::string& error, const settings::SettingSource& source) {
  std::string why;
  if (const settings::ChosenValue script = source.chosen(Setting::Input); !script.value.empty()) {
    if (!readInputScriptFile(script.value, headless.script, why)) {
      error = settingError(script, why);
      return false;
    }
  }
  // Parsed even when no capture folder is chosen. An empty text is refused, so the source must
  // supply a value here, as it must for the frames after input below.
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
  // The default must come first: a chosen list replaces it entirely rather than adding to it.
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
