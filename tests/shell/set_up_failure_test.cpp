// WinMain when the scene cannot be set up: it hands the display back at the normal level,
// shows its messages and ends with 0, whichever step failed. WinMain registers the window
// class, so each case runs in a process of its own.
#include <gtest/gtest.h>

#include <filesystem>

#include "exclusive_level.h"
#include "scene.h"
#include "testing/directdraw.h"
#include "testing/text.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand);

namespace {

void expectTheDisplayHandedBack() {
  // The folder holds no game/: the pictures cannot load once the mode is set.
  const std::filesystem::path empty = std::filesystem::temp_directory_path() / "quorrel-set-up-failure";
  std::filesystem::create_directories(empty);
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(empty);
  testing::internal::CaptureStderr();
  EXPECT_EQ(WinMain(GetModuleHandleA(nullptr), nullptr, const_cast<LPSTR>(""), SW_SHOWNORMAL), 0);
  const std::string messages = testing::internal::GetCapturedStderr();
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(empty);
  EXPECT_NE(messages.find("DirectDraw: DirectDraw init failed. The sample will now exit.\n"), std::string::npos)
      << messages;
  ASSERT_NE(theScreen, nullptr) << "what was set up stays until the program ends";

  WNDCLASSA otherClass = {};
  otherClass.lpfnWndProc = DefWindowProcA;
  otherClass.hInstance = GetModuleHandleA(nullptr);
  otherClass.lpszClassName = "OtherProgram";
  RegisterClassA(&otherClass);
  HWND other = CreateWindowExA(0, "OtherProgram", "other", WS_POPUP, 0, 0, 8, 8, nullptr, nullptr,
                               otherClass.hInstance, nullptr);
  EXPECT_EQ(tryExclusiveLevel(other), DD_OK) << "the display is free again";
  DestroyWindow(other);
  releaseScene();
}

TEST(SetUpFailure, RefusedModeHandsTheDisplayBack) {
  platform::testing::refuseDisplayMode(800, 600, 16);
  expectTheDisplayHandedBack();
}

TEST(SetUpFailure, MissingPicturesHandTheDisplayBack) { expectTheDisplayHandedBack(); }

// The refused-mode message is stored in code page 950; where that cannot be converted, the
// narrow text is shown rather than an empty box.
TEST(SetUpFailure, NarrowTextWhereCodePage950IsMissing) {
  const platform::testing::AnsiCodePageOverride western(1252);
  const platform::testing::MissingCodePage noBig5(950);
  platform::testing::refuseDisplayMode(800, 600, 16);
  testing::internal::CaptureStderr();
  EXPECT_EQ(WinMain(GetModuleHandleA(nullptr), nullptr, const_cast<LPSTR>(""), SW_SHOWNORMAL), 0);
  const std::string messages = testing::internal::GetCapturedStderr();
  const std::string firstLine = messages.substr(0, messages.find('\n') + 1);
  EXPECT_EQ(firstLine.rfind("DirectDraw: ", 0), 0u) << messages;
  EXPECT_NE(firstLine.find(" 800x600x16.\n"), std::string::npos) << messages;
  releaseScene();
}

}  // namespace
