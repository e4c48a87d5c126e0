// Where F12's screenshots go and how they are named: the setting first, then the user's
// pictures folder as the environment or user-dirs.dirs names it, then ~/Pictures; a file per
// screenshot, never one over another.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "scoped_environment.h"
#include "sdl/screenshot.h"
#include "temp_path.h"

namespace platform::displays {
namespace {

TEST(ScreenshotFolderTest, SettingThenPicturesFolderThenHome) {
  const std::filesystem::path config = emptyTempFolder("screenshot-config");
  std::ofstream(config / "user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                           << "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                           << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  const std::string withDirs = config.string();
  const std::string withoutDirs = (config / "nothing-here").string();
  struct Case {
    const char* chosen;
    const char* pictures;
    std::string configHome;
    std::string folder;
  };
  const Case cases[] = {
      {"/shots", "/pictures", withDirs, "/shots"},
      {nullptr, "/pictures", withDirs, "/pictures/Quorrel"},
      {nullptr, nullptr, withDirs, "/home/player/Bilder/Quorrel"},
      {nullptr, nullptr, withoutDirs, "/home/player/Pictures/Quorrel"},
      {"shots", nullptr, withDirs, (std::filesystem::current_path() / "shots").string()},
  };
  for (const Case& c : cases) {
    ScopedEnvironment environment;
    environment.set("HOME", "/home/player");
    environment.set("QUORREL_SCREENSHOT_DIR", c.chosen);
    environment.set("XDG_PICTURES_DIR", c.pictures);
    environment.set("XDG_CONFIG_HOME", c.configHome.c_str());
    EXPECT_EQ(screenshotFolder(), c.folder) << c.folder;
  }
  std::filesystem::remove_all(config);
}

TEST(ScreenshotFolderTest, ScreenshotsInOneSecondAreNumberedAndAFolderThatCannotBeMadeIsReported) {
  const std::filesystem::path folder = emptyTempFolder("screenshot-names");
  uint16_t pixels[4] = {0xF800, 0x07E0, 0x001F, 0xFFFF};
  const PixelView frame{reinterpret_cast<uint8_t*>(pixels), 2, 2, 4, PixelFormat::Rgb565, nullptr};
  const std::time_t now = std::time(nullptr);
  std::string error;
  const std::string first = saveScreenshot(frame, folder.string(), now, error);
  const std::string second = saveScreenshot(frame, folder.string(), now, error);
  const std::string third = saveScreenshot(frame, folder.string(), now, error);
  ASSERT_FALSE(first.empty()) << error;
  EXPECT_EQ(second, first.substr(0, first.size() - 4) + "-2.png");
  EXPECT_EQ(third, first.substr(0, first.size() - 4) + "-3.png");

  std::ofstream(folder / "a-file") << "in the way";
  EXPECT_EQ(saveScreenshot(frame, (folder / "a-file" / "shots").string(), now, error), "");
  EXPECT_EQ(error.rfind((folder / "a-file" / "shots").string() + ": ", 0), 0u) << error;
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace platform::displays
