// The settings file: its lines read into the settings, a bad line named with its number and
// skipped, and the program's own line rewritten with every other line kept, down to the bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../displays/scoped_environment.h"
#include "../displays/temp_path.h"
#include "config_folder.h"
#include "setting_checks.h"
#include "settings_file.h"
#include "settings_store.h"

namespace platform::settings {
namespace {

// With no environment and no command line, a value found in the source can only have come from the
// file.
SettingSource nothingSet() {
  return SettingSource([](const char*) -> const char* { return nullptr; });
}

// Binary mode keeps \r\n as it is on every platform, so comparisons cover the line endings too.
std::string contents(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(SettingsFileTest, ReadsGoodLinesAndNamesEachBadOneByItsNumber) {
  // Comments and blank lines count towards the line numbers, so the first Scale line is 4. The
  // text also mixes both line endings, a key in another case, a blank inside a value and a last
  // line without a newline.
  const std::string text =
      "# my settings\r\n"
      "\n"
      "  ; scale = smooth\n"
      "Scale = Integer\r\n"
      "pacing = fast\n"
      "window = 1\n"
      "speed = 11\n"
      "just words\n"
      "= 1\n"
      "window = 0\n"
      "screenshot_dir =  shots folder \n"
      "video = \n"
      "pacing = 144";
  SettingSource source = nothingSet();
  std::vector<std::string> problems;
  readSettingsText(text, "settings.ini", entry::checkSettingValue, source, problems);
  // The key matches in any case, but the value keeps the spelling of the file.
  EXPECT_EQ(source.value(Setting::Scale), "Integer");
  EXPECT_EQ(source.chosen(Setting::Scale).origin, "settings.ini:4: Scale = Integer");
  EXPECT_EQ(source.value(Setting::Window), "0") << "a later line wins";
  EXPECT_EQ(source.value(Setting::Pacing), "144");
  EXPECT_EQ(source.value(Setting::ScreenshotFolder), "shots folder");
  // An empty value means unset, and is not listed as a problem below.
  EXPECT_FALSE(source.isSet(Setting::Video));
  const std::vector<std::string> expected = {
      "settings.ini:5: pacing = fast: expected on, off or frames a second (1 to 1000); skipped",
      "settings.ini:7: speed = 11: no such setting; skipped",
      "settings.ini:8: just words: expected key = value; skipped",
      "settings.ini:9: = 1: expected key = value; skipped",
  };
  EXPECT_EQ(problems, expected);
}

// Record is a setting like the others, yet a line for it is refused in the file. Each of the two
// lines adds one problem.
TEST(SettingsFileTest, OnlyThePlayersSettingsBelongInTheFile) {
  SettingSource source = nothingSet();
  std::vector<std::string> problems;
  readSettingsText("record = play.txt\nregistry_dir = /tmp\n", "f", entry::checkSettingValue, source, problems);
  EXPECT_FALSE(source.isSet(Setting::Record));
  EXPECT_EQ(problems.size(), 2u);
}

TEST(SettingsFileTest, SettingALineKeepsEveryOtherByte) {
  struct Case {
    const char* text;
    const char* written;
  };
  // A missing key is appended, after a newline if the last line lacks one. A present key has its
  // whole line replaced in the usual form, dropping its indentation and spelling, but the line
  // keeps its own ending: \r\n, \n or none. A commented-out line doesn't count as a line for the
  // key.
  const Case cases[] = {
      {"", "scale = smooth\n"},
      {"# only a comment", "# only a comment\nscale = smooth\n"},
      {"# mine\nscale = fit\nvolume = 3\n", "# mine\nscale = smooth\nvolume = 3\n"},
      {"scale = fit\r\n# after\r\n", "scale = smooth\r\n# after\r\n"},
      // The last line for the key is the one that counts, so it is the one rewritten.
      {"scale = fit\n# scale = integer\n  SCALE=integer\nx\n", "scale = fit\n# scale = integer\nscale = smooth\nx\n"},
      {"window = 1\nscale = integer", "window = 1\nscale = smooth"},
  };
  for (const Case& c : cases) EXPECT_EQ(withSettingLine(c.text, Setting::Scale, "smooth"), c.written) << c.text;
}

// Points XDG_CONFIG_HOME at an empty temporary folder, so that storing and loading work on file()
// there and not on the settings of whoever runs the tests. The variable has to be set before the
// first store or load.
class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home = emptyTempFolder("settings-store");
    environment.set("XDG_CONFIG_HOME", home.c_str());
  }
  void TearDown() override { std::filesystem::remove_all(home); }

  std::filesystem::path file() const { return home / "quorrel" / "settings.ini"; }

  std::filesystem::path home;
  ScopedEnvironment environment;
};

TEST_F(SettingsStoreTest, AFileWithCommentsIsRewrittenLineForLine) {
  std::filesystem::create_directories(file().parent_path());
  const std::string written = "# Quorrel, as I like it\nscale = integer\n\n; later\nfuture_key = yes\n";
  // The unnamed stream closes at the end of the statement, so the text is on disk before
  // storeSetting reads it.
  std::ofstream(file(), std::ios::binary) << written;
  std::string failure;
  ASSERT_TRUE(services::storeSetting(Setting::Pacing, "144", failure)) << failure;
  ASSERT_TRUE(services::storeSetting(Setting::Scale, "smooth", failure)) << failure;
  // Pacing was not in the file and goes to the end; scale is replaced on its own line.
  EXPECT_EQ(contents(file()), "# Quorrel, as I like it\nscale = smooth\n\n; later\nfuture_key = yes\npacing = 144\n");

  SettingSource source = nothingSet();
  std::vector<std::string> problems;
  services::loadSettingsFile(source, entry::checkSettingValue, problems);
  EXPECT_EQ(source.value(Setting::Scale), "smooth");
  EXPECT_EQ(source.value(Setting::Pacing), "144");
  ASSERT_EQ(problems.size(), 1u) << "the unknown key is named, and kept";
  EXPECT_EQ(problems[0], file().string() + ":5: future_key = yes: no such setting; skipped");
}

// SetUp leaves the quorrel folder unmade, so the store has to create it. Masking with perms::all
// takes in the permission bits of group and others, all of which must be clear.
TEST_F(SettingsStoreTest, TheFirstStoreMakesTheFolderForTheUserAlone) {
  std::string failure;
  ASSERT_TRUE(services::storeSetting(Setting::Window, "1", failure)) << failure;
  EXPECT_EQ(contents(file()), "window = 1\n");
  EXPECT_EQ(std::filesystem::status(file().parent_path()).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);
}

TEST_F(SettingsStoreTest, AFailedStoreLeavesTheFileAsItWasAndSaysWhy) {
  // A link planted where the file goes is not written through.
  std::filesystem::create_directories(file().parent_path());
  const std::filesystem::path victim = home / "victim";
  std::ofstream(victim, std::ios::binary) << "scale = fit\n";
  // The link has a valid target, so a plain open for writing would follow it and change the
  // victim.
  std::filesystem::create_symlink(victim, file());
  std::string failure;
  EXPECT_FALSE(services::storeSetting(Setting::Scale, "smooth", failure));
  // A search from the back limited to position 0 is a test for a prefix: the message must start
  // with the path of the file.
  EXPECT_EQ(failure.rfind(file().string(), 0), 0u) << failure;
  EXPECT_EQ(contents(victim), "scale = fit\n");
  // The link itself must survive too: the store neither follows it nor puts a new file in its
  // place.
  EXPECT_TRUE(std::filesystem::is_symlink(file()));
}

// HOME unset or relative names no folder: nothing is read from or made in the folder the
// program happens to be in, nor at the root.
TEST_F(SettingsStoreTest, WithoutAnAbsoluteFolderTheFileIsNeitherReadNorWrittenAndThatIsSaid) {
  struct Case {
    const char* configHome;  // null: unset
    const char* home;
  };
  const Case cases[] = {{nullptr, nullptr}, {"", ""}, {"config", "player"}, {nullptr, "player"}, {"config", nullptr}};
  const std::filesystem::path started = std::filesystem::current_path();
  std::filesystem::current_path(home);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.configHome ? c.configHome : "(unset)") + " " + (c.home ? c.home : "(unset)"));
    environment.set("XDG_CONFIG_HOME", c.configHome);
    environment.set("HOME", c.home);
    SettingSource source = nothingSet();
    std::vector<std::string> problems;
    services::loadSettingsFile(source, entry::checkSettingValue, problems);
    EXPECT_EQ(problems, std::vector<std::string>{std::string("the settings file is not read: ") + noConfigFolder});
    std::string failure;
    EXPECT_FALSE(services::storeSetting(Setting::Window, "1", failure));
    EXPECT_EQ(failure, noConfigFolder);
    EXPECT_TRUE(std::filesystem::is_empty(home));
  }
  std::filesystem::current_path(started);
}

}  // namespace
}  // namespace platform::settings
