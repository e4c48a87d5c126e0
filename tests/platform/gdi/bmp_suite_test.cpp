// Every file of the BMP suite through LoadImageA: good files decode exactly like their reference
// pictures; questionable and bad files decode to something readable or fail with a null handle.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dib_canvas.h"
#include "png_reader.h"
#include "suite_files.h"
#include "win32.h"
#include "wine.h"

namespace {

const std::string& kSuite = bmpSuiteDirectory();

struct SuiteFile {
  std::string file;       // relative to the suite, e.g. "g/pal8.bmp"
  std::string reference;  // in reference/, or "-"
};

std::vector<SuiteFile> suiteFiles() {
  std::vector<SuiteFile> files;
  std::ifstream table(kSuite + "references.tsv");
  std::string line;
  std::getline(table, line);  // column names
  while (std::getline(table, line)) {
    std::istringstream fields(line);
    SuiteFile entry;
    if (fields >> entry.file >> entry.reference) files.push_back(entry);
  }
  return files;
}

std::string testName(const testing::TestParamInfo<SuiteFile>& info) {
  std::string name = info.param.file;
  for (char& c : name)
    if (!isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

// The bit count the file's header gives (OS/2 core headers keep it at another place).
int headerBitCount(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  unsigned char bytes[30] = {};
  file.read(reinterpret_cast<char*>(bytes), sizeof bytes);
  bool core = bytes[14] == 12 && bytes[15] == 0 && bytes[16] == 0 && bytes[17] == 0;
  int at = core ? 24 : 28;
  return bytes[at] | bytes[at + 1] << 8;
}

// Good files that Wine's LoadImageA decodes unlike their references. The 16-bit ones are the
// platform's own way too; the layer scales their channels exactly, as the references do.
const char* const kWidened = "Wine keeps 16-bit files at 16 bits and widens channels by bit replication";

const char* wineFault(const std::string& file) {
  static const struct {
    const char* file;
    const char* reason;
  } faults[] = {
      {"g/pal8topdown.bmp", "Wine loads top-down 8-bit files as black"},
      {"g/pal8os2.bmp", "Wine misreads some colours of OS/2 core colour tables"},
      {"g/rgb16.bmp", kWidened},
      {"g/rgb16bfdef.bmp", kWidened},
      {"g/rgb16-565.bmp", kWidened},
      {"g/rgb16-565pal.bmp", kWidened},
  };
  for (const auto& fault : faults)
    if (file == fault.file) return fault.reason;
  return nullptr;
}

class BmpSuite : public testing::TestWithParam<SuiteFile> {};

TEST(BmpSuiteTable, ListsTheSuite) {
  if (!bmpSuitePresent()) GTEST_SKIP() << bmpSuiteAbsent();
  EXPECT_GT(suiteFiles().size(), 80u) << "references.tsv lists too few files under " << kSuite;
}

TEST_P(BmpSuite, DecodesLikeItsReferenceOrFailsCleanly) {
  const SuiteFile& entry = GetParam();
  const bool good = entry.file.rfind("g/", 0) == 0;
  if (runningOnWine() && wineFault(entry.file) != nullptr) GTEST_SKIP() << wineFault(entry.file);
  std::string path = kSuite + entry.file;
  auto bitmap = static_cast<HBITMAP>(LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0,
                                                LR_LOADFROMFILE | LR_CREATEDIBSECTION));
  if (!good && bitmap == nullptr) return;
  ASSERT_NE(bitmap, nullptr) << path;

  BITMAP info = {};
  ASSERT_EQ(GetObjectA(bitmap, sizeof info, &info), static_cast<int>(sizeof info));
  ASSERT_GT(info.bmWidth, 0);
  ASSERT_GT(info.bmHeight, 0);
  EXPECT_EQ(info.bmWidthBytes % 4, 0);

  // Read every pixel back through GDI: copied into a top-down 32-bit section.
  DibCanvas copy(info.bmWidth, -info.bmHeight, 32);
  ASSERT_TRUE(copy.valid());
  HDC source = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(source, bitmap);
  EXPECT_TRUE(BitBlt(copy.dc, 0, 0, info.bmWidth, info.bmHeight, source, 0, 0, SRCCOPY));
  SelectObject(source, previous);
  DeleteDC(source);

  if (good) {
    // Palettes keep their depth; deeper pictures may be widened to 24 or 32 bits.
    int fileBits = headerBitCount(path);
    if (fileBits <= 8) {
      EXPECT_EQ(info.bmBitsPixel, fileBits);
    } else {
      EXPECT_TRUE(info.bmBitsPixel == fileBits || info.bmBitsPixel == 24 || info.bmBitsPixel == 32) << info.bmBitsPixel;
    }
    RgbPicture reference;
    ASSERT_TRUE(readPng(kSuite + "reference/" + entry.reference, reference)) << entry.reference;
    ASSERT_EQ(info.bmWidth, reference.width);
    ASSERT_EQ(info.bmHeight, reference.height);
    int mismatches = 0;
    for (int y = 0; y < reference.height; ++y) {
      for (int x = 0; x < reference.width; ++x) {
        const BYTE* got = copy.row(y, info.bmWidth * 4) + 4 * x;
        const uint8_t* want = &reference.rgb[(static_cast<size_t>(y) * reference.width + x) * 3];
        if (got[2] != want[0] || got[1] != want[1] || got[0] != want[2]) {
          if (mismatches++ == 0) {
            ADD_FAILURE() << entry.file << " at (" << x << ", " << y << "): got RGB(" << int(got[2]) << ", "
                          << int(got[1]) << ", " << int(got[0]) << "), want RGB(" << int(want[0]) << ", "
                          << int(want[1]) << ", " << int(want[2]) << ")";
          }
        }
      }
    }
    EXPECT_EQ(mismatches, 0) << entry.file;
  }
  EXPECT_TRUE(DeleteObject(bitmap));
}

INSTANTIATE_TEST_SUITE_P(Files, BmpSuite, testing::ValuesIn(suiteFiles()), testName);
// No cases without the suite; BmpSuiteTable says so.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(BmpSuite);

}  // namespace
