#include "screenshot.h"

#include <stb_image_write.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "pictures_folder.h"
#include "rgb_conversion.h"
#include "setting_source.h"
#include "whole_file_writer.h"

namespace platform::displays {
namespace {

// Screenshots of one second count up two digits wide, so that names sort in the order taken
// both byte by byte and as file managers sort them.
const int mostInASecond = 99;

// "quorrel-2026-12-18-170933-01.png", then "-02", "-03"... for more in the same second.
std::string fileNameFor(std::time_t now, int attempt) {
  char stamp[48];
  std::tm local{};
  localtime_r(&now, &local);
  const size_t length = std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local);
  std::snprintf(stamp + length, sizeof stamp - length, "-%02d", attempt);
  return std::string("quorrel-") + stamp + ".png";
}

void writeToFile(void* writer, void* data, int size) {
  static_cast<files::WholeFileWriter*>(writer)->write(data, static_cast<size_t>(size));
}

}  // namespace

std::string screenshotFolder() {
  std::string chosen = settings::processSettings().chosen(settings::Setting::ScreenshotFolder).value;
  if (chosen.empty()) {
    const std::string pictures = picturesFolder();
    if (pictures.empty()) return "";
    chosen = pictures + "/Quorrel";
  }
  // An installed program moves into its data folder before it starts: a relative folder
  // means the one the player started in.
  std::error_code failure;
  std::filesystem::path absolute = std::filesystem::absolute(chosen, failure);
  return failure ? chosen : absolute.string();
}

std::string saveScreenshot(const PixelView& frame, const std::string& folder, std::time_t now, std::string& error) {
  if (folder.empty()) {
    error = "no folder to save in: HOME is not an absolute path and QUORREL_SCREENSHOT_DIR is not set";
    return "";
  }
  std::error_code failure;
  std::filesystem::create_directories(folder, failure);
  if (failure) {
    error = folder + ": " + failure.message();
    return "";
  }
  std::vector<uint8_t> rgb(static_cast<size_t>(frame.width) * frame.height * 3);
  std::vector<uint32_t> row(static_cast<size_t>(frame.width));
  for (int32_t y = 0; y < frame.height; ++y) {
    convertRowToXrgb(frame, 0, y, frame.width, row.data());
    uint8_t* out = rgb.data() + static_cast<size_t>(y) * frame.width * 3;
    for (int32_t x = 0; x < frame.width; ++x) {
      out[3 * x] = static_cast<uint8_t>(row[x] >> 16);
      out[3 * x + 1] = static_cast<uint8_t>(row[x] >> 8);
      out[3 * x + 2] = static_cast<uint8_t>(row[x]);
    }
  }
  files::WholeFileWriter writer(folder + "/" + fileNameFor(now, 1));
  if (!stbi_write_png_to_func(writeToFile, &writer, frame.width, frame.height, 3, rgb.data(), frame.width * 3) &&
      writer.ok()) {
    error = writer.path() + ": cannot encode the picture";
    return "";
  }
  // Each name is tried in turn: an earlier screenshot is never overwritten.
  for (int attempt = 1; attempt <= mostInASecond; ++attempt) {
    if (writer.finishAsNew(folder + "/" + fileNameFor(now, attempt))) return writer.path();
    if (!writer.ok()) {
      error = writer.failure();
      return "";
    }
  }
  error = folder + "/" + fileNameFor(now, mostInASecond) + ": as many screenshots in that second as names for them";
  return "";
}

}  // namespace platform::displays
