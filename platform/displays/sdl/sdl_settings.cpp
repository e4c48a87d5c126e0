#include "sdl_settings.h"

#include <cstdlib>

#include "setting_text.h"

namespace platform::displays {
namespace {

const int defaultFramesPerSecond = 60;
// Faster than any display refreshes; beyond it a rate is surely a typing slip.
const uint32_t highestFramesPerSecond = 1000;

std::string settingText(const char* name) {
  const char* value = std::getenv(name);
  return value ? trimmed(value) : "";
}

bool refuse(const char* name, const std::string& value, const char* expected, std::string& error) {
  error = std::string("sdl: ") + name + "=" + value + ": expected " + expected;
  return false;
}

bool readWindow(SdlSettings& settings, std::string& error) {
  std::string value = settingText("QUORREL_WINDOW");
  if (value.empty() || value == "0" || sameWord(value, "off")) return true;
  if (value == "1" || sameWord(value, "on")) {
    settings.startWindowed = true;
    return true;
  }
  return refuse("QUORREL_WINDOW", value, "1 or 0", error);
}

bool readScaling(SdlSettings& settings, std::string& error) {
  std::string value = settingText("QUORREL_SCALE");
  const struct {
    const char* name;
    Scaling scaling;
  } choices[] = {{"fit", Scaling::Fit}, {"integer", Scaling::Integer}, {"smooth", Scaling::Smooth}};
  if (value.empty()) return true;
  for (const auto& choice : choices) {
    if (sameWord(value, choice.name)) {
      settings.scaling = choice.scaling;
      return true;
    }
  }
  return refuse("QUORREL_SCALE", value, "fit, integer or smooth", error);
}

bool readPacing(SdlSettings& settings, std::string& error) {
  std::string value = settingText("QUORREL_PACING");
  uint32_t rate = 0;
  if (value.empty() || sameWord(value, "on")) {
    settings.framesPerSecond = defaultFramesPerSecond;
  } else if (sameWord(value, "off")) {
    settings.framesPerSecond = 0;
  } else if (parseDecimal(value, rate) && rate >= 1 && rate <= highestFramesPerSecond) {
    settings.framesPerSecond = static_cast<int>(rate);
  } else {
    return refuse("QUORREL_PACING", value, "on, off or frames a second (1 to 1000)", error);
  }
  return true;
}

}  // namespace

bool readSdlSettings(SdlSettings& settings, std::string& error) {
  settings.recordPath = settingText("QUORREL_RECORD");
  return readWindow(settings, error) && readScaling(settings, error) && readPacing(settings, error);
}

}  // namespace platform::displays
