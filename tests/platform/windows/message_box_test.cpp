// Message boxes reach the display as UTF-8; without a display they become one line on
// standard error and answer IDOK.
#include "fake_display.h"
#include "recording_window.h"

namespace {

class MessageBoxTest : public ::testing::Test {
 protected:
  // The fixture owns the display by value, so the active pointer has to be cleared before that
  // member is destroyed. It also means each test starts with no display unless it sets one.
  void TearDown() override { platform::setActiveDisplay(nullptr); }
  FakeDisplay display;
};

TEST_F(MessageBoxTest, WithoutADisplayALineGoesToStandardError) {
  ::testing::internal::CaptureStderr();
  int answer = MessageBoxA(nullptr, "DirectDraw init failed. The sample will now exit.", "DirectDraw", MB_OK);
  std::string printed = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(answer, IDOK);
  EXPECT_EQ(printed, "DirectDraw: DirectDraw init failed. The sample will now exit.\n");
}

TEST_F(MessageBoxTest, TheDisplayGetsUtf8TextAndAnswers) {
  platform::setActiveDisplay(&display);
  // IDCANCEL differs from the IDOK given without a display, so getting it back shows that the
  // answer came from this display.
  display.messageBoxAnswer = IDCANCEL;
  HWND owner = reinterpret_cast<HWND>(0x1234);
  struct Case {
    const char* name;
    std::function<int()> show;
    std::string text, caption;
  };
  // Byte E9 in Windows-1252 is U+00E9, which UTF-8 writes as C3 A9; byte 80 is the euro sign,
  // U+20AC, written as E2 82 AC. A null caption is expected to arrive as "Error".
  const Case cases[] = {
      {"ANSI (Windows-1252)", [&] { return MessageBoxA(owner, "caf\xE9", "\x80uro", MB_OKCANCEL); }, "caf\xC3\xA9",
       "\xE2\x82\xACuro"},
      {"wide", [&] { return MessageBoxW(owner, u"\u4E2D\u6587", u"Box", MB_OKCANCEL); }, "\xE4\xB8\xAD\xE6\x96\x87",
       "Box"},
      {"no caption", [&] { return MessageBoxA(owner, "text", nullptr, MB_OKCANCEL); }, "text", "Error"},
  };
  for (const Case& c : cases) {
    // Emptied for each case, so that entry 0 and the count of one belong to this call.
    display.messageBoxes.clear();
    EXPECT_EQ(c.show(), IDCANCEL) << c.name;
    ASSERT_EQ(display.messageBoxes.size(), 1u) << c.name;
    const ShownMessageBox& shown = display.messageBoxes[0];
    EXPECT_EQ(shown.owner, owner) << c.name;
    EXPECT_EQ(shown.text, c.text) << c.name;
    EXPECT_EQ(shown.caption, c.caption) << c.name;
    EXPECT_EQ(shown.type, static_cast<UINT>(MB_OKCANCEL)) << c.name;
  }
}

}  // namespace
