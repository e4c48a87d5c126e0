// The ANSI code page comes from the environment once per process, so each case runs in a
// helper process of its own.
#include <gtest/gtest.h>

#include <string>

#include "child_process.h"
#include "testing/text.h"
#include "win32.h"

namespace {

TEST(AnsiCodePage, FollowsTheLocaleUnlessSetOutright) {
  struct Case {
    EnvironmentChanges environment;
    // What the helper prints, so the line end is part of the comparison.
    const char* expected;
  };
  // An empty optional removes the variable in the helper, which is not the same as setting it to
  // an empty text.
  const std::optional<std::string> unset;
  // LC_ALL goes before LC_CTYPE, and that before LANG. A usable QUORREL_ANSI_CODE_PAGE overrides
  // them all, but "0" or text that is no number leaves the locale's choice standing.
  const Case cases[] = {
      {{{"LC_ALL", unset}, {"LC_CTYPE", unset}, {"LANG", unset}}, "1252\n"},
      {{{"LC_ALL", "C"}, {"LANG", "en_US.UTF-8"}}, "1252\n"},
      {{{"LC_ALL", "POSIX"}}, "1252\n"},
      {{{"LC_ALL", unset}, {"LC_CTYPE", unset}, {"LANG", "en_US.UTF-8"}}, "65001\n"},
      {{{"LC_ALL", unset}, {"LC_CTYPE", "de_DE.utf8"}, {"LANG", "C"}}, "65001\n"},
      {{{"LC_ALL", "C.UTF-8"}}, "65001\n"},
      {{{"LC_ALL", "zh_TW.Big5"}}, "950\n"},
      {{{"LC_ALL", "ru_RU.CP1251"}}, "1251\n"},
      {{{"LC_ALL", "en_US.UTF-8"}, {"QUORREL_ANSI_CODE_PAGE", "950"}}, "950\n"},
      {{{"LC_ALL", "C.UTF-8"}, {"QUORREL_ANSI_CODE_PAGE", "not a number"}}, "65001\n"},
      {{{"LC_ALL", "C.UTF-8"}, {"QUORREL_ANSI_CODE_PAGE", "0"}}, "65001\n"},
  };
  for (const Case& c : cases) {
    EnvironmentChanges environment = c.environment;
    // Keeps a value set for the test run itself from reaching the helper. Just the last entry is
    // looked at, so a case that sets this variable must list it last.
    if (environment.back().first != "QUORREL_ANSI_CODE_PAGE") environment.push_back({"QUORREL_ANSI_CODE_PAGE", unset});
    std::string described;
    for (const auto& change : c.environment) described += change.first + "=" + change.second.value_or("(unset)") + " ";
    SCOPED_TRACE(described);
    EXPECT_EQ(runHelper({"acp"}, environment).output, c.expected);
  }
}

TEST(AnsiCodePage, AnOverrideChangesWhatCpAcpConverts) {
  const UINT before = GetACP();
  {
    const platform::testing::AnsiCodePageOverride big5(950);
    EXPECT_EQ(GetACP(), 950u);
    WCHAR converted[4] = {};
    // In 950 the two bytes make one character, and the terminator is the second. A single-byte
    // code page would give 3.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "\xA4\xA4", -1, converted, 4), 2);
    EXPECT_EQ(converted[0], static_cast<WCHAR>(0x4E2D));
  }
  EXPECT_EQ(GetACP(), before);
}

TEST(AnsiCodePage, AMissingCodePageConvertsNothingWhileItIsTakenAway) {
  WCHAR converted[4] = {};
  {
    const platform::testing::MissingCodePage noBig5(950);
    // Cleared first, so that the error read below must come from this conversion.
    SetLastError(0);
    EXPECT_EQ(MultiByteToWideChar(950, 0, "\xA4\xA4", -1, converted, 4), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_FALSE(IsValidCodePage(950));
  }
  // The same call succeeds once the scope has ended, so the code page was only hidden.
  EXPECT_EQ(MultiByteToWideChar(950, 0, "\xA4\xA4", -1, converted, 4), 2);
}

}  // namespace
