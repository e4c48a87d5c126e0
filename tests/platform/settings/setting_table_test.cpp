// The table of settings against its readers and its documents: the defaults it names are the
// ones the readers take, and the README and the manual page say what it says.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "headless/headless_settings.h"
#include "sdl/sdl_settings.h"
#include "setting_checks.h"
#include "setting_source.h"
#include "settings_documents.h"

namespace platform::settings {
namespace {

// A file that can't be opened gives an empty string, not an error, so the tests below first assert
// that the text holds something they need.
std::string contents(const char* path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The lookup answers null for every name, which keeps the variables of the machine running the
// tests out of the result.
SettingSource nothingSet() {
  return SettingSource([](const char*) -> const char* { return nullptr; });
}

TEST(SettingTableTest, DefaultsAreValuesTheirSettingsTake) {
  for (const SettingRow& row : settingTable()) {
    // An empty default stands for a setting that has no value unless one is given, so there is
    // nothing to check.
    if (!*row.defaultValue) continue;
    std::string why;
    EXPECT_TRUE(entry::checkSettingValue(row.setting, row.defaultValue, why)) << row.name << ": " << why;
  }
}

TEST(SettingTableTest, ReadersTakeTheDefaultsOfTheirStructsWhenNothingIsSet) {
  const SettingSource source = nothingSet();
  std::string error;
  displays::SdlSettings sdl;
  // The fields are first moved to other values. A reader that skipped unset settings would leave
  // these in place and fail the comparison with a fresh struct.
  sdl.startWindowed = true;
  sdl.scaling = displays::Scaling::Smooth;
  sdl.framesPerSecond = 1;
  ASSERT_TRUE(displays::readSdlSettings(sdl, error, source)) << error;
  const displays::SdlSettings sdlDefaults;
  EXPECT_EQ(sdl.startWindowed, sdlDefaults.startWindowed);
  EXPECT_EQ(sdl.scaling, sdlDefaults.scaling);
  EXPECT_EQ(sdl.framesPerSecond, sdlDefaults.framesPerSecond);

  displays::HeadlessSettings headless;
  headless.framesAfterInput = 1;
  ASSERT_TRUE(displays::readHeadlessSettings(headless, error, source)) << error;
  EXPECT_EQ(headless.framesAfterInput, displays::HeadlessSettings().framesAfterInput);
  EXPECT_TRUE(headless.captureFrames.all);
}

TEST(SettingTableTest, ReadmeSectionIsWrittenFromTheTable) {
  const std::string readme = contents(README_PATH);
  // Checked first, so that a lost marker isn't reported as a changed table.
  ASSERT_NE(readme.find(readmeSectionBegin), std::string::npos) << "README.md lost its settings markers";
  EXPECT_EQ(sectionOf(readme, readmeSectionBegin, readmeSectionEnd), readmeSettings())
      << "the table changed: rewrite the section with settings_documents readme README.md "
         "(built in the build tree's platform/settings)";
}

TEST(SettingTableTest, ManualPageNamesEverySettingAndOption) {
  const std::string page = contents(MAN_PAGE_PATH);
  ASSERT_FALSE(page.empty()) << MAN_PAGE_PATH;
  // In the page's roff source a line starting with .\" is a comment, so a leftover marker would
  // not show in the rendered page.
  EXPECT_EQ(page.find(".\\\" settings:"), std::string::npos) << "a marker line was left";
  for (const SettingRow& row : settingTable()) EXPECT_NE(page.find(row.name), std::string::npos) << row.name;
  for (const OptionRow& option : optionTable()) {
    std::string spelling;
    // Roff source writes a literal hyphen as \-, so an option such as --scale is searched for as
    // \-\-scale.
    for (const char* c = option.option; *c; ++c) spelling += *c == '-' ? "\\-" : std::string(1, *c);
    EXPECT_NE(page.find(spelling), std::string::npos) << option.option;
  }
}

}  // namespace
}  // namespace platform::settings
