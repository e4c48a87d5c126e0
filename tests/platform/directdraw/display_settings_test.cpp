// The window system's view of the display's modes: EnumDisplaySettingsA lists them and
// ChangeDisplaySettingsExA sets one, which the screen's size then follows.
#include <cstring>

#include "directdraw_fixture.h"

namespace directdraw_test {
namespace {

// The system reads dmSize to learn which version of the structure it was given, so it is set
// before each use.
DEVMODEA emptyMode() {
  DEVMODEA mode;
  std::memset(&mode, 0, sizeof mode);
  mode.dmSize = sizeof mode;
  return mode;
}

DEVMODEA sizedMode(DWORD width, DWORD height, DWORD bits) {
  DEVMODEA mode = emptyMode();
  // dmFields names the members that count. The frequency is not among them, which leaves the
  // refresh rate to the system.
  mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL;
  mode.dmPelsWidth = width;
  mode.dmPelsHeight = height;
  mode.dmBitsPerPel = bits;
  return mode;
}

std::vector<DEVMODEA> listedModes() {
  std::vector<DEVMODEA> modes;
  // Indexes run from 0 without gaps, and the first one past the end makes the call fail, which
  // ends the list. The bound of 1000 only guards against a list that does not end.
  for (DWORD index = 0; index < 1000; ++index) {
    DEVMODEA mode = emptyMode();
    if (!EnumDisplaySettingsA(NULL, index, &mode)) break;
    modes.push_back(mode);
  }
  return modes;
}

TEST(DisplaySettings, TheCurrentModeIsTheScreensAndIsAmongTheListedOnes) {
  DEVMODEA current = emptyMode();
  ASSERT_TRUE(EnumDisplaySettingsA(NULL, ENUM_CURRENT_SETTINGS, &current));
  const DWORD fields = DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL | DM_DISPLAYFREQUENCY;
  EXPECT_EQ(current.dmFields & fields, fields);
  EXPECT_EQ(current.dmPelsWidth, static_cast<DWORD>(GetSystemMetrics(SM_CXSCREEN)));
  EXPECT_EQ(current.dmPelsHeight, static_cast<DWORD>(GetSystemMetrics(SM_CYSCREEN)));
  EXPECT_GT(current.dmDisplayFrequency, 0u);

  bool listed = false;
  for (const DEVMODEA& mode : listedModes()) {
    listed |= mode.dmPelsWidth == current.dmPelsWidth && mode.dmPelsHeight == current.dmPelsHeight &&
              mode.dmBitsPerPel == current.dmBitsPerPel;
  }
  EXPECT_TRUE(listed);
  DEVMODEA none = emptyMode();
  EXPECT_FALSE(EnumDisplaySettingsA(NULL, 100000, &none));
}

TEST(DisplaySettings, AListedModeCanBeSetAndANullModeGivesTheDesktopBack) {
  int desktopWidth = GetSystemMetrics(SM_CXSCREEN);
  DEVMODEA odd = sizedMode(801, 599, 16);
  // CDS_TEST asks whether the mode could be set without switching to it, so the screen must keep
  // its width.
  EXPECT_EQ(ChangeDisplaySettingsExA(NULL, &odd, NULL, CDS_TEST, NULL), DISP_CHANGE_BADMODE);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), desktopWidth);

  std::vector<DEVMODEA> modes = listedModes();
  ASSERT_FALSE(modes.empty());
  DEVMODEA chosen = modes.front();
  for (const DEVMODEA& mode : modes) {
    // The last mode of another width wins. If all share the desktop's width, the first listed mode
    // stays chosen and the switch below changes no width.
    if (static_cast<int>(mode.dmPelsWidth) != desktopWidth) chosen = mode;
  }
  DEVMODEA wanted = sizedMode(chosen.dmPelsWidth, chosen.dmPelsHeight, chosen.dmBitsPerPel);
  EXPECT_EQ(ChangeDisplaySettingsExA(NULL, &wanted, NULL, CDS_TEST, NULL), DISP_CHANGE_SUCCESSFUL);
  // CDS_FULLSCREEN makes the change temporary, so the stored desktop settings stay as they were.
  ASSERT_EQ(ChangeDisplaySettingsExA(NULL, &wanted, NULL, CDS_FULLSCREEN, NULL), DISP_CHANGE_SUCCESSFUL);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), static_cast<int>(chosen.dmPelsWidth));
  // A null mode with no flags returns to the stored settings, which undoes the temporary change.
  ASSERT_EQ(ChangeDisplaySettingsExA(NULL, NULL, NULL, 0, NULL), DISP_CHANGE_SUCCESSFUL);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), desktopWidth);
}

}  // namespace
}  // namespace directdraw_test
