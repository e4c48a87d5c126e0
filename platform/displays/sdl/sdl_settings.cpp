/*
 * Turns the text of the display's settings into the fields of SdlSettings. Each parser takes one
 * value and writes its target only on success, leaving a reason in `why` otherwise.
 * checkSdlSetting() runs a parser on a throwaway struct, while readSdlSettings() runs them on the
 * real one through readOne(), which skips empty values and puts the setting's origin before the
 * reason. The replay is read last, because a timed one overrides the pacing just parsed.
 */
#include "sdl_settings.h"

#include <cstdlib>

#include "setting_text.h"

namespace platform::displays {
namespace {

using settings::Setting;
using settings::sameWord;

// Equal to the value SdlSettings starts with, so "on" and an empty setting pace alike.
const int defaultFramesPerSecond = 60;
// Faster than any display refreshes; beyond it a rate is surely a typing slip.
const uint32_t highestFramesPerSecond = 1000;

// Value is deduced from the parser, so one function serves each kind of field. An empty text
// leaves both the field and `error` as they were.
template <typename Value>
bool readOne(const settings::SettingSource& source, Setting setting,
             bool (*parse)(const std::string&, Value&, std::string&), Value& value, std::string& error) {
  const std::string text = source.value(setting);
  // Where the table has no default value, the struct's stands.
  if (text.empty()) return true;
  std::string why;
  if (parse(text, value, why)) return true;
  error = "sdl: " + source.chosen(setting).origin + ": " + why;
  return false;
}

}  // namespace

bool parseWindowChoice(const std::string& value, bool& windowed, std::string& why) {
  if (value == "0" || sameWord(value, "off")) {
    windowed = false;
  } else if (value == "1" || sameWord(value, "on")) {
    windowed = true;
  } else {
    why = "expected 1 or 0";
    return false;
  }
  return true;
}

// With an x the value is a size in pixels, without one a scale; the part not given is stored as 0,
// which is how the window code tells them apart. "3" gives {3, 0, 0} and "640x480" gives {0, 640,
// 480}.
bool parseWindowSize(const std::string& value, WindowSize& size, std::string& why) {
  // Beyond any desktop's size is a slip.
  const uint32_t smallestWidth = smallestWindowWidth, smallestHeight = smallestWindowHeight, largestSide = 16384,
                 largestScale = 16;
  // Set before the checks so that each early return carries it. The limits are written out here by
  // hand and must follow the constants above.
  why = "expected a whole multiple from 1 to 16, or WxH from 160x120 to 16384x16384";
  uint32_t scale = 0, width = 0, height = 0;
  const size_t cross = value.find('x');
  if (cross == std::string::npos) {
    if (!settings::parseDecimal(value, scale) || scale < 1 || scale > largestScale) return false;
    size = {static_cast<int32_t>(scale), 0, 0};
  } else {
    if (!settings::parseDecimal(value.substr(0, cross), width) ||
        !settings::parseDecimal(value.substr(cross + 1), height) || width < smallestWidth ||
        height < smallestHeight || width > largestSide || height > largestSide) {
      return false;
    }
    size = {0, static_cast<int32_t>(width), static_cast<int32_t>(height)};
  }
  why.clear();
  return true;
}

// Writes the form parseWindowPlace() reads. Zero counts as positive: x = -8, y = 0 at 1000x700
// gives "1000x700-8+0".
std::string windowPlaceText(const WindowPlace& place) {
  auto signedText = [](int32_t number) { return (number < 0 ? "-" : "+") + std::to_string(std::abs(number)); };
  return std::to_string(place.width) + "x" + std::to_string(place.height) + signedText(place.x) + signedText(place.y);
}

bool parseWindowPlace(const std::string& value, std::optional<WindowPlace>& place, std::string& why) {
  // The desktop's coordinates: far beyond any screen is a damaged line.
  const uint32_t largest = 65535;
  why = "expected WxH+X+Y, such as 1000x700+50+60";
  const size_t cross = value.find('x');
  // The signs are sought after the x, and they split the text: in "1000x700+50+60" they stand at 8
  // and 11, leaving "1000x700", "50" and "60".
  const size_t xSign = value.find_first_of("+-", cross == std::string::npos ? 0 : cross);
  const size_t ySign = xSign == std::string::npos ? xSign : value.find_first_of("+-", xSign + 1);
  if (cross == std::string::npos || xSign == std::string::npos || ySign == std::string::npos) return false;
  WindowSize size;
  std::string sizeWhy;
  uint32_t x = 0, y = 0;
  if (!parseWindowSize(value.substr(0, xSign), size, sizeWhy) || size.width == 0 ||
      !settings::parseDecimal(value.substr(xSign + 1, ySign - xSign - 1), x) ||
      !settings::parseDecimal(value.substr(ySign + 1), y) || x > largest || y > largest) {
    return false;
  }
  const int32_t signX = value[xSign] == '-' ? -1 : 1, signY = value[ySign] == '-' ? -1 : 1;
  place = WindowPlace{signX * static_cast<int32_t>(x), signY * static_cast<int32_t>(y), size.width, size.height};
  why.clear();
  return true;
}

bool parseScaling(const std::string& value, Scaling& scaling, std::string& why) {
  const struct {
    const char* name;
    Scaling scaling;
  } choices[] = {{"fit", Scaling::Fit}, {"integer", Scaling::Integer}, {"smooth", Scaling::Smooth}};
  for (const auto& choice : choices) {
    if (sameWord(value, choice.name)) {
      scaling = choice.scaling;
      return true;
    }
  }
  why = "expected fit, integer or smooth";
  return false;
}

// 0 as a number is refused; only "off" turns pacing off.
bool parsePacing(const std::string& value, int& framesPerSecond, std::string& why) {
  uint32_t rate = 0;
  if (sameWord(value, "on")) {
    framesPerSecond = defaultFramesPerSecond;
  } else if (sameWord(value, "off")) {
    framesPerSecond = 0;
  } else if (settings::parseDecimal(value, rate) && rate >= 1 && rate <= highestFramesPerSecond) {
    framesPerSecond = static_cast<int>(rate);
  } else {
    why = "expected on, off or frames a second (1 to 1000)";
    return false;
  }
  return true;
}

// An empty value does reach the parser here, unlike in readOne(). Settings such as the monitor or
// a replay fall to the default, so a script that can't be read shows up only in readSdlSettings().
bool checkSdlSetting(Setting setting, const std::string& value, std::string& why) {
  SdlSettings sdl;
  switch (setting) {
    case Setting::Window:
      return parseWindowChoice(value, sdl.startWindowed, why);
    case Setting::WindowSize:
      return parseWindowSize(value, sdl.windowSize, why);
    case Setting::WindowPlace:
      return parseWindowPlace(value, sdl.windowPlace, why);
    case Setting::Scale:
      return parseScaling(value, sdl.scaling, why);
    case Setting::Pacing:
      return parsePacing(value, sdl.framesPerSecond, why);
    default:
      return true;
  }
}

namespace {

// A replay's script, or a timed one's, read whole before the window opens.
bool readReplay(SdlSettings& sdl, std::string& error, const settings::SettingSource& source) {
  const settings::ChosenValue replay = source.chosen(Setting::Replay);
  const settings::ChosenValue timed = source.chosen(Setting::Timedemo);
  if (!replay.value.empty() && !timed.value.empty()) {
    error = "sdl: " + replay.origin + " and " + timed.origin + ": one replay at a time";
    return false;
  }
  const settings::ChosenValue& chosen = timed.value.empty() ? replay : timed;
  if (chosen.value.empty()) return true;
  std::string why;
  std::vector<ScriptEvent> events;
  if (!readInputScriptFile(chosen.value, events, why)) {
    error = "sdl: " + chosen.origin + ": " + why;
    return false;
  }
  // Even an empty event list sets the optional, so a replay is told from none by whether it has a
  // value, not by its length.
  sdl.replay = std::move(events);
  sdl.timedemo = !timed.value.empty();
  if (sdl.timedemo) sdl.framesPerSecond = 0;
  return true;
}

}  // namespace

bool readSdlSettings(SdlSettings& sdl, std::string& error, const settings::SettingSource& source) {
  sdl.recordPath = source.value(Setting::Record);
  sdl.monitor = source.chosen(Setting::Monitor);
  // The chain stops at the first failure, so `error` names one setting and the fields after it
  // keep their earlier values.
  return readOne(source, Setting::Window, parseWindowChoice, sdl.startWindowed, error) &&
         readOne(source, Setting::WindowSize, parseWindowSize, sdl.windowSize, error) &&
         readOne(source, Setting::WindowPlace, parseWindowPlace, sdl.windowPlace, error) &&
         readOne(source, Setting::Scale, parseScaling, sdl.scaling, error) &&
         readOne(source, Setting::Pacing, parsePacing, sdl.framesPerSecond, error) && readReplay(sdl, error, source);
}

}  // namespace platform::displays
