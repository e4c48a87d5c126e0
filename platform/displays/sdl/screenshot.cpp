#include "screenshot.h"

#include <stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "rgb_conversion.h"

namespace platform::displays {
namespace {

std::string environmentText(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// "quorrel-2026-12-18-170933", then "-2", "-3"... for more in the same second.
std::string fileNameFor(std::time_t now, int attempt) {
  char stamp[32];
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local);
  std::string name = std::string("quorrel-") + stamp;
  if (attempt > 1) name += "-" + std::to_string(attempt);
  return name + ".png";
}

// XDG_PICTURES_DIR as the environment has it, else as the user's desktop wrote it down in
// user-dirs.dirs: a line XDG_PICTURES_DIR="$HOME/Pictures".
std::string picturesFolder() {
  std::string fromEnvironment = environmentText("XDG_PICTURES_DIR");
  if (!fromEnvironment.empty()) return fromEnvironment;
  const std::string home = environmentText("HOME");
  std::string config = environmentText("XDG_CONFIG_HOME");
  if (config.empty()) config = home + "/.config";
  std::ifstream dirs(config + "/user-dirs.dirs");
  const std::string prefix = "XDG_PICTURES_DIR=\"";
  for (std::string line; std::getline(dirs, line);) {
    if (line.rfind(prefix, 0) != 0 || line.size() < prefix.size() + 1 || line.back() != '"') continue;
    std::string folder = line.substr(prefix.size(), line.size() - prefix.size() - 1);
    if (folder.rfind("$HOME", 0) == 0) folder = home + folder.substr(5);
    return folder;
  }
  return home + "/Pictures";
}

void writeToFile(void* file, void* data, int size) { std::fwrite(data, 1, static_cast<size_t>(size), static_cast<FILE*>(file)); }

}  // namespace

std::string screenshotFolder() {
  std::string chosen = environmentText("QUORREL_SCREENSHOT_DIR");
  if (chosen.empty()) chosen = picturesFolder() + "/Quorrel";
  // An installed program moves into its data folder before it starts: a relative folder
  // means the one the player started in.
  std::error_code failure;
  std::filesystem::path absolute = std::filesystem::absolute(chosen, failure);
  return failure ? chosen : absolute.string();
}

std::string saveScreenshot(const PixelView& frame, const std::string& folder, std::time_t now, std::string& error) {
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
  for (int attempt = 1;; ++attempt) {
    std::string path = folder + "/" + fileNameFor(now, attempt);
    // "x": fails where the file exists, so an earlier screenshot is never overwritten.
    FILE* file = std::fopen(path.c_str(), "wbx");
    if (!file && errno == EEXIST) continue;
    if (!file) {
      error = path + ": " + std::strerror(errno);
      return "";
    }
    int written = stbi_write_png_to_func(writeToFile, file, frame.width, frame.height, 3, rgb.data(), frame.width * 3);
    if (std::fclose(file) != 0 || !written) {
      error = path + ": cannot write the picture";
      std::remove(path.c_str());
      return "";
    }
    return path;
  }
}

}  // namespace platform::displays
