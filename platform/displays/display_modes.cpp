/*
 * Builds, compares and parses lists of display modes. Parsing splits the text at commas, checks
 * each item for form and range, and gathers the results in a local list that is handed over only
 * when the whole text is good. A mode is identified by width, height and depth together, so lookup
 * in a list is an exact match.
 */
#include "display_modes.h"

#include <sstream>

#include "setting_text.h"

namespace platform::displays {

using settings::parseDecimal;
using settings::trimmed;

std::vector<DisplayMode> commonDisplayModes() {
  static const int32_t sizes[][2] = {{320, 240},  {640, 480},   {800, 600},   {1024, 768},
                                     {1280, 720}, {1280, 1024}, {1600, 1200}, {1920, 1080}};
  std::vector<DisplayMode> modes;
  for (const auto& size : sizes) {
    // Every size is paired with every depth: 8 sizes at 3 depths give 24 modes.
    for (int32_t bits : {8, 16, 32}) modes.push_back({size[0], size[1], bits});
  }
  return modes;
}

bool sameMode(const DisplayMode& a, const DisplayMode& b) {
  return a.width == b.width && a.height == b.height && a.bitsPerPixel == b.bitsPerPixel;
}

bool containsMode(const std::vector<DisplayMode>& modes, const DisplayMode& mode) {
  for (const DisplayMode& offered : modes) {
    if (sameMode(offered, mode)) return true;
  }
  return false;
}

namespace {

const uint32_t largestSide = 16384;

bool parseMode(const std::string& item, DisplayMode& mode) {
  size_t first = item.find('x');
  // A missing first separator carries over into `second`, so one check covers both. In
  // "800x600x16" the separators are at 3 and 7, and the height is the 3 characters from 4.
  size_t second = first == std::string::npos ? first : item.find('x', first + 1);
  if (second == std::string::npos) return false;
  uint32_t width, height, bits;
  if (!parseDecimal(item.substr(0, first), width) ||
      !parseDecimal(item.substr(first + 1, second - first - 1), height) ||
      !parseDecimal(item.substr(second + 1), bits)) {
    return false;
  }
  // Checked while still unsigned, so the casts to int32_t below cannot change a value.
  if (width == 0 || height == 0 || width > largestSide || height > largestSide) return false;
  if (bits != 8 && bits != 16 && bits != 32) return false;
  mode = {static_cast<int32_t>(width), static_cast<int32_t>(height), static_cast<int32_t>(bits)};
  return true;
}

}  // namespace

bool parseDisplayModes(const std::string& text, std::vector<DisplayMode>& modes, std::string& error) {
  std::vector<DisplayMode> parsed;
  std::istringstream items(text);
  std::string item;
  while (std::getline(items, item, ',')) {
    item = trimmed(item);
    DisplayMode mode;
    if (!parseMode(item, mode)) {
      error = "\"" + item + "\" is not a mode WIDTHxHEIGHTxBITS with BITS 8, 16 or 32";
      return false;
    }
    parsed.push_back(mode);
  }
  // getline yields no item after a final comma, so that comma is looked for here. An empty text
  // leaves `parsed` empty, and back() is then not called.
  if (parsed.empty() || text.back() == ',') {
    error = "expected a list of modes such as 800x600x16,640x480x8";
    return false;
  }
  modes = parsed;
  return true;
}

}  // namespace platform::displays
