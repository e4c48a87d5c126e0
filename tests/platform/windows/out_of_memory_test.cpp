// Window calls that need more memory than there is answer their own failure and throw nothing;
// no window, class or message comes of them.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "address_space_cap.h"
#include "recording_window.h"

namespace {

// Copying it does not fit in the room a cap leaves.
const size_t hugeLength = 64 * mebibyte;
const uint64_t room = 32 * mebibyte;

class OutOfMemory : public RecordingWindowTest {
 protected:
  void SetUp() override {
    if (underAddressSanitizer()) GTEST_SKIP() << "AddressSanitizer needs more address space than a cap leaves";
    RecordingWindowTest::SetUp();
  }
  // A skipped test registered no class to take away.
  void TearDown() override {
    if (!IsSkipped()) RecordingWindowTest::TearDown();
  }
  const std::string huge = std::string(hugeLength, 'a');
};

TEST_F(OutOfMemory, EachCallAnswersItsFailure) {
  struct Case {
    const char* call;
    std::function<int64_t(const std::string& huge)> run;
  };
  const Case cases[] = {
      {"RegisterClassA",
       [](auto& text) {
         WNDCLASSA windowClass = {};
         windowClass.lpfnWndProc = DefWindowProcA;
         windowClass.hInstance = GetModuleHandleA(nullptr);
         windowClass.lpszClassName = text.c_str();
         return RegisterClassA(&windowClass);
       }},
      {"CreateWindowExA",
       [](auto& text) {
         return CreateWindowExA(0, className, text.c_str(), WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr) != nullptr;
       }},
      {"MessageBoxA", [](auto& text) { return MessageBoxA(nullptr, text.c_str(), "Quorrel", MB_OK); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    SetLastError(ERROR_SUCCESS);
    int64_t answer = 1;
    {
      AddressSpaceCap cap(room);
      EXPECT_NO_THROW(answer = c.run(huge));
    }
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
  }
  // No window was made, nor any message sent to one.
  EXPECT_TRUE(receivedOf({WM_NCCREATE, WM_CREATE}).empty());
  MSG message;
  EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
}

// Showing, activating and destroying windows take no memory: with the heap used up they still
// work, the application told of its activation, and nothing is thrown.
TEST(WindowsWithoutMemory, ShowingActivatingAndDestroyingStillWork) {
  if (underAddressSanitizer()) GTEST_SKIP() << "AddressSanitizer needs more address space than a cap leaves";
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = DefWindowProcA;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = "QuorrelPlainWindow";
  ASSERT_NE(RegisterClassA(&windowClass), 0);
  auto make = [] {
    return CreateWindowExA(0, "QuorrelPlainWindow", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
  };
  HWND first = make(), second = make();
  ASSERT_TRUE(first && second);
  struct Step {
    const char* call;
    std::function<BOOL()> run;
    BOOL expected;
  };
  const Step steps[] = {
      {"ShowWindow first", [&] { return ShowWindow(first, SW_SHOW); }, FALSE},
      {"ShowWindow second", [&] { return ShowWindow(second, SW_SHOW); }, FALSE},
      {"DestroyWindow second", [&] { return DestroyWindow(second); }, TRUE},
      {"SetWindowPos first", [&] { return SetWindowPos(first, HWND_TOP, 5, 5, 20, 20, 0); }, TRUE},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.call);
    BOOL answer = -1;
    bool threw = false;
    {
      ExhaustedMemory exhausted;
      try {
        answer = step.run();
      } catch (...) {
        threw = true;
      }
    }
    EXPECT_FALSE(threw);
    EXPECT_EQ(answer, step.expected);
  }
  EXPECT_FALSE(IsWindow(second));
  EXPECT_EQ(GetActiveWindow(), first);
  EXPECT_EQ(GetFocus(), first);
  RECT rect;
  ASSERT_TRUE(GetWindowRect(first, &rect));
  EXPECT_EQ(rect.left, 5);
  EXPECT_EQ(rect.right, 25);
  DestroyWindow(first);
  UnregisterClassA("QuorrelPlainWindow", GetModuleHandleA(nullptr));
}

}  // namespace
