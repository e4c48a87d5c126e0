// The decoder against damaged data: every suite file cut short at many lengths and with
// corrupted header bytes, as a file and as a resource. Nothing may be read outside the data
// (run under the asan preset); whatever decodes must be a usable bitmap.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>

#include "bmp_decoder.h"
#include "suite_files.h"

namespace {

using platform::gdi::Bitmap;
using platform::gdi::BmpLayout;
using platform::gdi::Canvas;
using platform::gdi::decodeBmp;

// Decodes from a heap block of exactly `size` bytes, so that any read past it is caught.
void decodeExactly(const uint8_t* data, size_t size, BmpLayout layout) {
  std::unique_ptr<uint8_t[]> copy(new uint8_t[size == 0 ? 1 : size]);
  std::copy(data, data + size, copy.get());
  Bitmap* bitmap = decodeBmp(copy.get(), size, layout);
  if (bitmap == nullptr) return;
  EXPECT_GT(bitmap->format.width, 0);
  EXPECT_GT(bitmap->format.height, 0);
  // Touch the last pixel row: the bitmap's memory must be as large as its format says.
  Canvas canvas = bitmap->canvas();
  platform::gdi::readRaw(canvas, canvas.width - 1, canvas.height - 1);
  platform::gdi::readRaw(canvas, 0, 0);
  delete bitmap;
}

// An RLE8 file of `width` x `height` whose whole data is the end-of-bitmap code.
std::vector<uint8_t> emptyRunLengthFile(int32_t width, int32_t height) {
  BITMAPFILEHEADER file = {};
  BITMAPINFOHEADER info = {};
  const RGBQUAD colors[2] = {};
  file.bfType = 0x4D42;  // "BM"
  file.bfOffBits = sizeof file + sizeof info + sizeof colors;
  info.biSize = sizeof info;
  info.biWidth = width;
  info.biHeight = height;
  info.biPlanes = 1;
  info.biBitCount = 8;
  info.biCompression = BI_RLE8;
  info.biClrUsed = 2;
  std::vector<uint8_t> bytes(file.bfOffBits + 2);
  std::memcpy(bytes.data(), &file, sizeof file);
  std::memcpy(bytes.data() + sizeof file, &info, sizeof info);
  bytes[file.bfOffBits + 1] = 1;  // 0, 1: end of bitmap
  return bytes;
}

TEST(BmpPixelBudget, APictureDeclaringMoreThanTheBudgetFailsBeforeTakingMemory) {
  struct Case {
    int32_t width;
    int32_t height;
    bool loads;
  };
  const Case cases[] = {{8192, 8192, true}, {8193, 8192, false}, {46340, 46340, false}, {1, 1 << 27, false},
                        {INT32_MAX, INT32_MAX, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    const std::vector<uint8_t> file = emptyRunLengthFile(c.width, c.height);
    std::unique_ptr<Bitmap> bitmap(decodeBmp(file.data(), file.size(), BmpLayout::File));
    EXPECT_EQ(bitmap != nullptr, c.loads);
  }
}

class DamagedSuiteFile : public testing::TestWithParam<std::string> {};

TEST_P(DamagedSuiteFile, CutShortAnywhereFailsCleanly) {
  std::vector<uint8_t> file = readWhole(bmpSuiteDirectory() + GetParam());
  ASSERT_FALSE(file.empty());
  std::vector<size_t> lengths;
  for (size_t length = 0; length < 160 && length < file.size(); ++length) lengths.push_back(length);
  for (int step = 1; step <= 40; ++step) lengths.push_back(file.size() * step / 41);
  lengths.push_back(file.size() - 1);
  for (size_t length : lengths) {
    SCOPED_TRACE(length);
    decodeExactly(file.data(), length, BmpLayout::File);
    if (length > 14) decodeExactly(file.data() + 14, length - 14, BmpLayout::Packed);
  }
}

TEST_P(DamagedSuiteFile, CorruptedHeadersFailCleanly) {
  const std::vector<uint8_t> original = readWhole(bmpSuiteDirectory() + GetParam());
  ASSERT_GT(original.size(), 64u);
  std::mt19937 random(12345);
  std::uniform_int_distribution<size_t> position(0, 69 < original.size() ? 69 : original.size() - 1);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int trial = 0; trial < 30; ++trial) {
    std::vector<uint8_t> damaged = original;
    for (int change = 0; change < 1 + trial % 3; ++change)
      damaged[position(random)] = static_cast<uint8_t>(trial % 2 ? byte(random) : 0xFF);
    SCOPED_TRACE(trial);
    decodeExactly(damaged.data(), damaged.size(), BmpLayout::File);
    decodeExactly(damaged.data() + 14, damaged.size() - 14, BmpLayout::Packed);
  }
}

INSTANTIATE_TEST_SUITE_P(Suite, DamagedSuiteFile, testing::ValuesIn(suiteFilesIn({"b", "g", "q"})),
                         [](const testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
                           for (char& c : name)
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });
// No cases without the suite; BitmapResource's test of a known name says so.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(DamagedSuiteFile);

}  // namespace
