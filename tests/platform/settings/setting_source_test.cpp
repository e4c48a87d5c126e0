// Where a value comes from: the command line over the environment over the settings file over
// the table's default, with one rule for blanks in every source.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "setting_source.h"

namespace platform::settings {
namespace {

TEST(SettingSourceTest, CommandLineOverEnvironmentOverFileOverDefault) {
  struct Case {
    const char* commandLine;  // null: that source does not set it
    const char* environment;
    const char* file;
    const char* value;
    const char* origin;
  };
  const Case cases[] = {
      {nullptr, nullptr, nullptr, "fit", ""},
      {nullptr, nullptr, "smooth", "smooth", "settings.ini:4: scale = smooth"},
      {nullptr, "integer", "smooth", "integer", "QUORREL_SCALE=integer"},
      {"fit", "integer", "smooth", "fit", "--scale fit"},
      {"fit", nullptr, "smooth", "fit", "--scale fit"},
      // Blanks around a value are dropped; what is then empty counts as unset.
      {nullptr, " integer\t", nullptr, "integer", "QUORREL_SCALE= integer\t"},
      {nullptr, " \t", "smooth", "smooth", "settings.ini:4: scale = smooth"},
      {"", "", "", "fit", ""},
      {"  ", "integer", nullptr, "integer", "QUORREL_SCALE=integer"},
  };
  for (const Case& c : cases) {
    std::map<std::string, std::string> environment;
    if (c.environment) environment["QUORREL_SCALE"] = c.environment;
    SettingSource source([&environment](const char* name) -> const char* {
      auto found = environment.find(name);
      return found == environment.end() ? nullptr : found->second.c_str();
    });
    if (c.file) source.setFromFile(Setting::Scale, c.file, std::string("settings.ini:4: scale = ") + c.file);
    if (c.commandLine) source.setFromCommandLine(Setting::Scale, c.commandLine, std::string("--scale ") + c.commandLine);
    const std::string what = std::string(c.commandLine ? c.commandLine : "-") + " / " +
                             (c.environment ? c.environment : "-") + " / " + (c.file ? c.file : "-");
    EXPECT_EQ(source.value(Setting::Scale), c.value) << what;
    EXPECT_EQ(source.chosen(Setting::Scale).origin, c.origin) << what;
    EXPECT_EQ(source.isSet(Setting::Scale), *c.origin != '\0') << what;
  }
}

}  // namespace
}  // namespace platform::settings
