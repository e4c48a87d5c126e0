// Captured frames as files: every display format comes out as the colours it shows.
#include "headless/frame_capture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "bmp_file.h"
#include "temp_path.h"

namespace platform::displays {
namespace {

// A 3 x 2 frame whose rows are wider than the pixels: odd width pads the BMP's rows, two
// rows show that the file is stored bottom-up.
struct FormatCase {
  const char* name;
  PixelFormat format;
  // Raw values in the case's own format, [row][column]; a format narrower than four bytes uses
  // only the low ones.
  uint32_t pixels[2][3];
  // The colours expected in the file, as 0xRRGGBB.
  uint32_t colors[2][3];
  // False passes a null palette in the view, which for Indexed8 selects the system colours.
  bool withPalette;
};

// Static storage starts as zero, so entries the test leaves alone, such as 0 and 1, must come out
// black.
PaletteColor testPalette[256];

// Lays the case's pixels out as a frame in memory. The filler 0xAB marks the bytes behind each
// row, so a writer that ignores the pitch puts wrong colours in the file.
std::vector<uint8_t> frameMemory(const FormatCase& c, int32_t pitch) {
  std::vector<uint8_t> memory(static_cast<size_t>(pitch) * 2, 0xAB);
  int bytes = bytesPerPixel(c.format);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) {
      // Copies the first bytes of a 32-bit value, which are its low ones on a little-endian
      // machine: 0x0C19 is stored as 19 0C.
      std::memcpy(&memory[static_cast<size_t>(y) * pitch + x * bytes], &c.pixels[y][x], bytes);
    }
  }
  return memory;
}

// Gives each test an empty folder and removes it afterwards, so a test may count the files it
// finds.
class FrameCaptureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = emptyTempFolder("frame-capture-test");
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  std::filesystem::path folder;
};

TEST_F(FrameCaptureTest, EveryFormatIsWrittenAsTheColoursItShows) {
  testPalette[5] = {10, 20, 30, 0};
  testPalette[200] = {255, 128, 1, 0};
  // Worked out for 0x0C19 in rgb565: red 1, green 32 and blue 25 widen by repeating their top bits
  // to 8, 130 and 206, which is 0x0882CE. In xrgb8888 the top byte must not matter: 0xFF123456
  // shows as 0x123456.
  const FormatCase cases[] = {
      {"rgb565",
       PixelFormat::Rgb565,
       {{0x0C19, 0xF800, 0x07E0}, {0x001F, 0xFFFF, 0x0000}},
       {{0x0882CE, 0xFF0000, 0x00FF00}, {0x0000FF, 0xFFFFFF, 0x000000}},
       false},
      {"xrgb8888",
       PixelFormat::Xrgb8888,
       {{0xFF123456, 0x00FFFFFF, 0x00000001}, {0x00800000, 0x00008000, 0x80000080}},
       {{0x123456, 0xFFFFFF, 0x000001}, {0x800000, 0x008000, 0x000080}},
       false},
      {"indexed8 with its palette",
       PixelFormat::Indexed8,
       {{5, 200, 0}, {200, 5, 1}},
       {{0x0A141E, 0xFF8001, 0x000000}, {0xFF8001, 0x0A141E, 0x000000}},
       true},
      // Without a palette of its own, the system palette's static colours.
      {"indexed8 without a palette",
       PixelFormat::Indexed8,
       {{0, 7, 249}, {255, 100, 9}},
       {{0x000000, 0xC0C0C0, 0xFF0000}, {0xFFFFFF, 0x000000, 0xA6CAF0}},
       false},
  };
  for (const FormatCase& c : cases) {
    // Eight bytes more than the pixels need: 14 for rgb565, 20 for xrgb8888 and 11 for indexed8.
    const int32_t pitch = 3 * bytesPerPixel(c.format) + 8;
    std::vector<uint8_t> memory = frameMemory(c, pitch);
    PixelView view{memory.data(), 3, 2, pitch, c.format, c.withPalette ? testPalette : nullptr};
    // The name is the same for every case, so each write must also replace the file of the case
    // before.
    std::string path = (folder / captureFileName(1)).string();
    std::string error;
    ASSERT_TRUE(writeBmp24(path, view, error)) << c.name << ": " << error;

    Bmp24 image = readBmp24(path, error);
    ASSERT_EQ(error, "") << c.name;
    // The size has to be right before pixels are read by position, hence ASSERT and not EXPECT.
    ASSERT_EQ(image.width, 3) << c.name;
    ASSERT_EQ(image.height, 2) << c.name;
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(image.at(x, y), c.colors[y][x]) << c.name << " at " << x << "," << y;
      }
    }
  }
}

// The listing must hold the final name alone; a leftover ".partial" file would be a second entry.
TEST_F(FrameCaptureTest, LeavesNoPartialFileBehind) {
  std::vector<uint16_t> pixels(800 * 600, 0x1234);
  PixelView view{reinterpret_cast<uint8_t*>(pixels.data()), 800, 600, 1600, PixelFormat::Rgb565, nullptr};
  std::string error;
  ASSERT_TRUE(writeBmp24((folder / "frame-000002.bmp").string(), view, error)) << error;
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{"frame-000002.bmp"});
  // 54 bytes of headers, then 600 rows of 800 * 3 = 2400 bytes, which divide by 4 and need no
  // padding.
  EXPECT_EQ(std::filesystem::file_size(folder / "frame-000002.bmp"), 54u + 2400u * 600u);
}

// The link sits at the name used while writing. Opening it as it stands would send the frame into
// "victim", so that file must keep its text while the real frame still appears.
TEST_F(FrameCaptureTest, ALinkPlantedAtThePartialFileIsNotFollowed) {
  uint16_t pixel = 0;
  PixelView view{reinterpret_cast<uint8_t*>(&pixel), 1, 1, 2, PixelFormat::Rgb565, nullptr};
  std::ofstream(folder / "victim") << "precious";
  std::filesystem::create_symlink(folder / "victim", folder / "frame-000001.bmp.partial");
  std::string error;
  ASSERT_TRUE(writeBmp24((folder / "frame-000001.bmp").string(), view, error)) << error;
  std::ifstream victim(folder / "victim");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(victim), {}), "precious");
  // 54 bytes of headers and one row of 3 bytes, padded to 4.
  EXPECT_EQ(std::filesystem::file_size(folder / "frame-000001.bmp"), 58u);
}

// A missing folder is not created: the call returns false and the error carries the system's own
// reason.
TEST_F(FrameCaptureTest, UnwritablePlaceIsReported) {
  uint16_t pixel = 0;
  PixelView view{reinterpret_cast<uint8_t*>(&pixel), 1, 1, 2, PixelFormat::Rgb565, nullptr};
  std::string error;
  std::string path = (folder / "no-such-folder" / "frame-000001.bmp").string();
  EXPECT_FALSE(writeBmp24(path, view, error));
  EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
}

}  // namespace
}  // namespace platform::displays
