// The cursor as the display is told of it: the shape SetCursor chose while ShowCursor's count
// lets it show, the program's own cursors decoded from their resources at every depth.
#include <gtest/gtest.h>

#include "cursor_resource.h"
#include "display_backend.h"
#include "fake_display.h"

namespace {

// What the display must show for a pixel of the picture stored at `bitCount` bits: a pixel
// that inverts is black, as no display here inverts; 32 bits carry alpha, which decides.
uint32_t shownPixel(uint32_t pixel, int bitCount) {
  if ((pixel >> 24) == 0xFF) return pixel;
  return bitCount != 32 && (pixel & 0xFFFFFF) != 0 ? 0xFF000000 : 0;
}

class CursorDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::setActiveDisplay(&display); }
  void TearDown() override {
    SetCursor(nullptr);
    platform::setActiveDisplay(nullptr);
  }
  const platform::CursorShape* told() const { return display.cursors.empty() ? nullptr : display.cursors.back(); }

  FakeDisplay display;
};

TEST_F(CursorDisplayTest, TheProgramsCursorsReachTheDisplayPixelForPixelAtEveryDepth) {
  for (int bitCount : {1, 4, 8, 24, 32}) {
    SCOPED_TRACE(bitCount);
    const CursorPicture picture = samplePicture(bitCount != 1);
    const std::string name = "Pointer" + std::to_string(bitCount);
    addCursorResource(name.c_str(), static_cast<WORD>(300 + bitCount), picture, bitCount);
    HCURSOR cursor = LoadCursorA(GetModuleHandleA(nullptr), name.c_str());
    ASSERT_NE(cursor, nullptr) << GetLastError();
    EXPECT_EQ(LoadCursorA(GetModuleHandleA(nullptr), name.c_str()), cursor) << "loaded once, shared";
    SetCursor(cursor);
    const platform::CursorShape* shape = told();
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->stockId, 0);
    EXPECT_EQ(shape->width, picture.width);
    EXPECT_EQ(shape->height, picture.height);
    EXPECT_EQ(shape->hotX, picture.hotX);
    EXPECT_EQ(shape->hotY, picture.hotY);
    ASSERT_EQ(shape->pixels.size(), picture.pixels.size());
    int wrong = 0;
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
      if (shape->pixels[i] != shownPixel(picture.pixels[i], bitCount) && wrong++ < 3) {
        ADD_FAILURE() << "pixel " << i % 32 << "," << i / 32 << ": " << std::hex << shape->pixels[i];
      }
    }
  }
}

TEST_F(CursorDisplayTest, TheDisplayHearsOfTheCursorOnlyWhileTheCountLetsItShow) {
  HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW), cross = LoadCursorA(nullptr, IDC_CROSS);
  const struct {
    const char* name;
    std::function<void()> act;
    WORD shownStock;  // 0: none shown
  } steps[] = {
      {"arrow", [&] { SetCursor(arrow); }, 32512},
      {"hidden", [] { ShowCursor(FALSE); }, 0},
      {"cross while hidden", [&] { SetCursor(cross); }, 0},
      {"hidden deeper", [] { ShowCursor(FALSE); }, 0},
      {"one up, still below zero", [] { ShowCursor(TRUE); }, 0},
      {"shown again", [] { ShowCursor(TRUE); }, 32515},
      {"no cursor", [] { SetCursor(nullptr); }, 0},
      {"arrow again", [&] { SetCursor(arrow); }, 32512},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    step.act();
    ASSERT_FALSE(display.cursors.empty());
    if (step.shownStock == 0) {
      EXPECT_EQ(told(), nullptr);
    } else {
      ASSERT_NE(told(), nullptr);
      EXPECT_EQ(told()->stockId, step.shownStock);
    }
  }
}

TEST_F(CursorDisplayTest, AMissingOrDamagedCursorResourceLoadsNothing) {
  CursorPicture picture = samplePicture(false);
  addCursorResource("Damaged", 399, picture, 1);
  std::vector<BYTE> cut = cursorImageBytes(picture, 1);
  cut.resize(cut.size() - 1);
  platform::testing::addResource(RT_CURSOR, MAKEINTRESOURCEA(399), cut);
  const struct {
    const char* name;
    DWORD error;
  } cases[] = {{"NoSuchCursor", ERROR_RESOURCE_NAME_NOT_FOUND}, {"Damaged", ERROR_INVALID_DATA}};
  for (const auto& c : cases) {
    SetLastError(0);
    EXPECT_EQ(LoadCursorA(GetModuleHandleA(nullptr), c.name), nullptr) << c.name;
    EXPECT_EQ(GetLastError(), c.error) << c.name;
  }
}

}  // namespace
