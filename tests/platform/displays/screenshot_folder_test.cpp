// Where F12's screenshots go and how they are named: the setting first, then the user's
// pictures folder as the environment or user-dirs.dirs names it, then ~/Pictures; a file per
// screenshot, never one over another, and none reported saved that is not whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "../file_size_limit.h"
#include "scoped_environment.h"
#include "sdl/pictures_folder.h"
#include "sdl/screenshot.h"
#include "temp_path.h"

namespace platform::displays {
namespace {

// Each row leaves one source fewer to answer. A chosen folder is used as it is, and a relative one
// is taken from the current folder; a pictures folder gets "/Quorrel" added. An empty or relative
// XDG_PICTURES_DIR counts as not set, so the search goes on to user-dirs.dirs and then to
// ~/Pictures.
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
      {nullptr, "", withDirs, "/home/player/Bilder/Quorrel"},
      {nullptr, "relative", withoutDirs, "/home/player/Pictures/Quorrel"},
  };
  for (const Case& c : cases) {
    ScopedEnvironment environment;
    // All four variables are set for each case, null ones too, so that the environment the tests
    // run in has no say in the result.
    environment.set("HOME", "/home/player");
    environment.set("QUORREL_SCREENSHOT_DIR", c.chosen);
    environment.set("XDG_PICTURES_DIR", c.pictures);
    environment.set("XDG_CONFIG_HOME", c.configHome.c_str());
    EXPECT_EQ(screenshotFolder(), c.folder) << c.folder;
  }
  std::filesystem::remove_all(config);
}

// Without an absolute HOME only an absolute setting names a folder: never "/Quorrel".
TEST(ScreenshotFolderTest, WithoutAHomeOnlyAnAbsoluteSettingNamesTheFolder) {
  const std::filesystem::path config = emptyTempFolder("screenshot-homeless");
  std::ofstream(config / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n";
  struct Case {
    const char* home;
    const char* pictures;
    const char* configHome;
    std::string folder;
  };
  // In the second row user-dirs.dirs is found, but its entry starts with $HOME and there is no
  // home to put there, so the answer is empty and not "/Pictures". The last row needs no home, as
  // its folder is absolute.
  const Case cases[] = {
      {nullptr, nullptr, nullptr, ""},
      {"", nullptr, config.c_str(), ""},
      {"relative/home", nullptr, nullptr, ""},
      {nullptr, "/pictures", nullptr, "/pictures/Quorrel"},
  };
  for (const Case& c : cases) {
    ScopedEnvironment environment;
    environment.set("HOME", c.home);
    environment.set("QUORREL_SCREENSHOT_DIR", nullptr);
    environment.set("XDG_PICTURES_DIR", c.pictures);
    environment.set("XDG_CONFIG_HOME", c.configHome);
    EXPECT_EQ(screenshotFolder(), c.folder) << (c.home ? c.home : "HOME unset");
  }
  uint16_t pixel = 0;
  const PixelView frame{reinterpret_cast<uint8_t*>(&pixel), 1, 1, 2, PixelFormat::Rgb565, nullptr};
  std::string error;
  // The empty folder that screenshotFolder() returns is handed on as it is: nothing is saved, and
  // the error names the setting that would help.
  EXPECT_EQ(saveScreenshot(frame, "", std::time(nullptr), error), "");
  EXPECT_NE(error.find("QUORREL_SCREENSHOT_DIR"), std::string::npos) << error;
  std::filesystem::remove_all(config);
}

TEST(ScreenshotFolderTest, UserDirsLinesAreReadAsTheShellWouldSourceThem) {
  struct Case {
    const char* text;
    const char* folder;
  };
  // A value counts only if it is quoted, closed, and either absolute or $HOME alone or before a
  // slash, so $HOMEWORK is no home. Backslash escapes are resolved. The last usable line wins:
  // "/second" replaces "/first", while a later empty value leaves "/kept" standing.
  const Case cases[] = {
      {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/p/Bilder"},
      {"XDG_PICTURES_DIR=\"/srv/pictures\"\n", "/srv/pictures"},
      {"XDG_PICTURES_DIR=\"$HOME\"\n", "/home/p"},  // disabled: the home itself
      {"XDG_PICTURES_DIR=\"\"\n", ""},
      {"XDG_PICTURES_DIR=\"Pictures\"\n", ""},
      {"XDG_PICTURES_DIR=\"$HOMEWORK\"\n", ""},
      {"XDG_PICTURES_DIR=$HOME/Unquoted\n", ""},
      {"XDG_PICTURES_DIR=\"$HOME/Cut\n", ""},
      {"# XDG_PICTURES_DIR=\"/commented\"\n", ""},
      {"  XDG_PICTURES_DIR=\"$HOME/My \\\"Shots\\\" \\\\ \\$x\"\n", "/home/p/My \"Shots\" \\ $x"},
      {"XDG_PICTURES_DIR=\"/first\"\nXDG_PICTURES_DIR=\"/second\"\n", "/second"},
      {"XDG_PICTURES_DIR=\"/kept\"\nXDG_PICTURES_DIR=\"\"\n", "/kept"},
      {"XDG_PICTURES_DIRS=\"/other\"\nXDG_DESKTOP_DIR=\"/desk\"\n", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(picturesFolderFromUserDirs(c.text, "/home/p"), c.folder) << c.text;
  EXPECT_EQ(picturesFolderFromUserDirs("XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", ""), "") << "no home";
}

// A full disk: the screenshot is not reported saved and leaves no file, whole or cut.
TEST(ScreenshotFolderTest, AScreenshotThatCannotBeWrittenWholeIsNotReportedSaved) {
  const std::filesystem::path folder = emptyTempFolder("screenshot-full");
  std::vector<uint16_t> pixels(320 * 200);
  // Scattered values compress badly, so the PNG of these 128000 bytes of pixels is sure to outgrow
  // the 4096 bytes allowed below.
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint16_t>(i * 2654435761u >> 7);
  const PixelView frame{reinterpret_cast<uint8_t*>(pixels.data()), 320, 200, 640, PixelFormat::Rgb565, nullptr};
  std::string error;
  std::string path;
  {
    // The limit lives in a block of its own, so it ends before the checks run.
    FileSizeLimit limit(4096);
    path = saveScreenshot(frame, folder.string(), std::time(nullptr), error);
  }
  EXPECT_EQ(path, "");
  // rfind with position 0 matches only at the start: the error has to begin with the path of the
  // file that failed.
  EXPECT_EQ(error.rfind(folder.string() + "/quorrel-", 0), 0u) << error;
  EXPECT_NE(error.find(": File too large"), std::string::npos) << error;
  EXPECT_TRUE(std::filesystem::is_empty(folder));
  std::filesystem::remove_all(folder);
}

TEST(ScreenshotFolderTest, ScreenshotsInOneSecondAreNumberedInSortingOrderAndAFolderThatCannotBeMadeIsReported) {
  const std::filesystem::path folder = emptyTempFolder("screenshot-names");
  uint16_t pixels[4] = {0xF800, 0x07E0, 0x001F, 0xFFFF};
  const PixelView frame{reinterpret_cast<uint8_t*>(pixels), 2, 2, 4, PixelFormat::Rgb565, nullptr};
  const std::time_t now = std::time(nullptr);
  std::string error;
  std::vector<std::string> taken;
  // Every call gets the same `now`, so the number is all that can tell the 99 names apart, however
  // long the saving takes.
  for (int i = 0; i < 99; ++i) taken.push_back(saveScreenshot(frame, folder.string(), now, error));
  // Stops here if nothing was saved, because taking 7 from the size of an empty name would wrap
  // around.
  ASSERT_FALSE(taken[0].empty()) << error;
  // Cuts off "-01.png", seven characters, and leaves the part that all the names share.
  const std::string stem = taken[0].substr(0, taken[0].size() - 7);
  EXPECT_EQ(taken[0], stem + "-01.png");
  EXPECT_EQ(taken[1], stem + "-02.png");
  EXPECT_EQ(taken[98], stem + "-99.png");
  std::vector<std::string> sorted = taken;
  std::sort(sorted.begin(), sorted.end());
  // This holds because the numbers have two digits: "-10" would sort before "-2", but it comes
  // after "-02".
  EXPECT_EQ(sorted, taken) << "names sort in the order taken";
  EXPECT_EQ(saveScreenshot(frame, folder.string(), now, error), "") << "a hundredth in one second";
  EXPECT_NE(error.find("as many screenshots in that second as names"), std::string::npos) << error;

  // A plain file stands where a parent folder is needed, so "shots" cannot be created under it.
  std::ofstream(folder / "a-file") << "in the way";
  EXPECT_EQ(saveScreenshot(frame, (folder / "a-file" / "shots").string(), now, error), "");
  EXPECT_EQ(error.rfind((folder / "a-file" / "shots").string() + ": ", 0), 0u) << error;
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace platform::displays
