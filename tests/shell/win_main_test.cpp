// WinMain's early ends. When the scene cannot be set up, it hands the display back at the
// normal level, shows its messages and ends with 0, whichever step failed; a failed
// GetMessageA ends the loop. WinMain registers the window class: each case is a process.
#include <gtest/gtest.h>

#include <filesystem>

#include "exclusive_level.h"
#include "scene.h"
#include "testing/directdraw.h"
#include "testing/messages.h"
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

// A failed GetMessageA leaves no message to dispatch: the loop ends with 0 rather than
// dispatching one that was never taken.
TEST(MessageLoop, FailedGetMessageEndsTheLoop) {
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(QUORREL_SOURCE_DIR);  // which holds game/
  PostMessageA(nullptr, WM_USER, 0, 0);  // for the loop to find
  platform::testing::failGetMessage(true);
  EXPECT_EQ(WinMain(GetModuleHandleA(nullptr), nullptr, const_cast<LPSTR>(""), SW_SHOWNORMAL), 0);
  platform::testing::failGetMessage(false);
  std::filesystem::current_path(previous);
  ASSERT_NE(theScreen, nullptr) << "the scene was set up";
  releaseScene();
}

}  // namespace
