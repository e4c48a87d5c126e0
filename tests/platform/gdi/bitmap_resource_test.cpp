// LoadImageA from the program's bitmap resources: stored without the file header, they decode
// exactly like the same picture loaded from its file, and stretch on load the same way.
#include <gtest/gtest.h>

#include "suite_files.h"
#include "testing/resources.h"
#include "win32.h"

namespace {

struct Pixels {
  int width = 0, height = 0, bitsPixel = 0;
  std::vector<COLORREF> colors;
};

// Takes over the loaded bitmap and deletes it after reading. A null handle fails the GetObjectA
// check and gives an empty result with width 0.
Pixels pixelsOf(HANDLE loaded) {
  Pixels pixels;
  auto bitmap = static_cast<HBITMAP>(loaded);
  BITMAP record = {};
  if (GetObjectA(bitmap, sizeof record, &record) != sizeof record) return pixels;
  pixels.width = record.bmWidth;
  pixels.height = record.bmHeight;
  pixels.bitsPixel = record.bmBitsPixel;
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  // Reading through GetPixel, row by row, compares the colors as GDI shows them, whatever the bit
  // depth or row order in memory.
  for (int y = 0; y < record.bmHeight; ++y)
    for (int x = 0; x < record.bmWidth; ++x) pixels.colors.push_back(GetPixel(dc, x, y));
  // The bitmap has to leave the DC first, since GDI does not delete one that is still selected.
  SelectObject(dc, previous);
  DeleteDC(dc);
  DeleteObject(bitmap);
  return pixels;
}

class ResourceOfSuiteFile : public testing::TestWithParam<std::string> {};

TEST_P(ResourceOfSuiteFile, DecodesLikeTheFile) {
  const std::string path = bmpSuiteDirectory() + GetParam();
  platform::testing::addBitmapResource("SUITE", readWhole(path));
  // Without LR_DEFAULTSIZE, 0 keeps the picture's own size, while 50 stretches it to 50 by 50.
  for (int size : {0, 50}) {
    SCOPED_TRACE(size);
    Pixels fromResource = pixelsOf(LoadImageA(GetModuleHandleA(nullptr), "SUITE", IMAGE_BITMAP, size, size,
                                              LR_CREATEDIBSECTION));
    Pixels fromFile = pixelsOf(LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, size, size,
                                          LR_CREATEDIBSECTION | LR_LOADFROMFILE));
    // Two failed loads would both be empty and compare equal, so the file must have loaded first.
    ASSERT_GT(fromFile.width, 0);
    EXPECT_EQ(fromResource.width, fromFile.width);
    EXPECT_EQ(fromResource.height, fromFile.height);
    EXPECT_EQ(fromResource.bitsPixel, fromFile.bitsPixel);
    EXPECT_TRUE(fromResource.colors == fromFile.colors);
  }
}

INSTANTIATE_TEST_SUITE_P(Good, ResourceOfSuiteFile, testing::ValuesIn(suiteFilesIn({"g"})),
                         [](const testing::TestParamInfo<std::string>& info) {
                           // Test names may hold only letters, digits and underscores:
                           // "g/pal8.bmp" becomes "g_pal8_bmp".
                           std::string name = info.param;
                           for (char& c : name)
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });
// No cases without the suite; the test of a known name below says so.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ResourceOfSuiteFile);

TEST(BitmapResource, UnknownNameOrNoModuleGivesNoBitmap) {
  // Needs no picture, so it is checked even when the suite is absent and the rest is skipped.
  EXPECT_EQ(LoadImageA(GetModuleHandleA(nullptr), "NO SUCH BITMAP", IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION), nullptr);
  if (!bmpSuitePresent()) GTEST_SKIP() << bmpSuiteAbsent();
  platform::testing::addBitmapResource("KNOWN", readWhole(bmpSuiteDirectory() + "g/pal8.bmp"));
  EXPECT_EQ(LoadImageA(nullptr, "KNOWN", IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION), nullptr);
  // The same name loads once the module is given, which shows that the null result above came from
  // the missing module and not from the picture.
  HANDLE known = LoadImageA(GetModuleHandleA(nullptr), "KNOWN", IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
  EXPECT_NE(known, nullptr);
  DeleteObject(known);
}

}  // namespace
