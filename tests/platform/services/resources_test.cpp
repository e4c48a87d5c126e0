// The resources of fixtures/fixture.rc, compiled into this test by windres for Windows and by
// our generator for the host: both must store them alike, as the platform lays them out.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "win32.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Binary mode keeps line-end bytes as they are. A file that cannot be opened gives an empty
// vector, which the bitmap test catches by its size check.
Bytes fixture(const char* name) {
  std::ifstream in(std::string(QUORREL_FIXTURE_DIR) + "/" + name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Low byte first: the bytes 02 01 give 0x0102. The shift binds tighter than the or, and at()
// throws beyond the end.
unsigned read16(const Bytes& bytes, size_t at) { return bytes.at(at) | bytes.at(at + 1) << 8; }

// Low half first. read16 returns an unsigned value, so shifting a high half of 0x8000 or more does
// not overflow a signed int.
uint32_t read32(const Bytes& bytes, size_t at) { return read16(bytes, at) | read16(bytes, at + 2) << 16; }

// The resource's bytes, or nothing with the error that FindResourceA set.
Bytes resource(LPCSTR name, LPCSTR type, HMODULE module = nullptr) {
  const HRSRC found = FindResourceA(module, name, type);
  if (found == nullptr) return {};
  const HGLOBAL loaded = LoadResource(module, found);
  const auto* data = static_cast<const uint8_t*>(LockResource(loaded));
  const DWORD size = SizeofResource(module, found);
  // The bytes are copied before the resource is freed, so the result does not depend on the loaded
  // block.
  Bytes bytes(data, data + size);
  FreeResource(loaded);
  return bytes;
}

TEST(Resources, ABitmapIsItsFileWithoutTheFileHeader) {
  const Bytes file = fixture("fixture.bmp");
  // Without more than 14 bytes, begin() + 14 below could point beyond the end.
  ASSERT_GT(file.size(), 14u);
  const Bytes expected(file.begin() + 14, file.end());
  for (const char* name : {"FixtureBitmap", "FIXTUREBITMAP", "fixturebitmap", "GAME\\FACE.BMP", "game\\face.bmp"}) {
    EXPECT_EQ(resource(name, RT_BITMAP), expected) << name;
  }
  // A null module and the handle of the running program must lead to the same resource.
  EXPECT_EQ(resource("FixtureBitmap", RT_BITMAP, GetModuleHandleA(nullptr)), expected);
}

TEST(Resources, AnIconIsAGroupListingOneResourcePerImage) {
  const Bytes file = fixture("fixture.ico");
  const Bytes group = resource(MAKEINTRESOURCEA(201), RT_GROUP_ICON);
  // A header of 6 bytes and 14 for each of the two images, 34 in all.
  ASSERT_EQ(group.size(), 6u + 2 * 14);
  EXPECT_EQ(resource("#201", RT_GROUP_ICON), group);
  EXPECT_EQ(read16(group, 0), 0u);
  EXPECT_EQ(read16(group, 2), 1u);
  ASSERT_EQ(read16(group, 4), 2u);
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    // Entries are 14 bytes here but 16 in the file, as the group ends each with a two-byte
    // resource number where the file has a four-byte offset. For the second image, entry is 20 and
    // fileEntry 22.
    const size_t entry = 6 + i * 14;
    const size_t fileEntry = 6 + i * 16;
    // Width, height, colours, reserved, planes, bit count and size as in the file.
    EXPECT_EQ(Bytes(group.begin() + entry, group.begin() + entry + 12),
              Bytes(file.begin() + fileEntry, file.begin() + fileEntry + 12));
    const uint32_t size = read32(file, fileEntry + 8);
    const uint32_t offset = read32(file, fileEntry + 12);
    // The number at the end of the group entry names the RT_ICON resource that holds this image's
    // bytes.
    const Bytes image = resource(MAKEINTRESOURCEA(read16(group, entry + 12)), RT_ICON);
    EXPECT_EQ(image, Bytes(file.begin() + offset, file.begin() + offset + size));
  }
}

TEST(Resources, ACursorImageCarriesItsHotspot) {
  const Bytes file = fixture("fixture.cur");
  const Bytes group = resource(MAKEINTRESOURCEA(202), RT_GROUP_CURSOR);
  ASSERT_EQ(group.size(), 6u + 14);
  EXPECT_EQ(read16(group, 2), 2u);
  ASSERT_EQ(read16(group, 4), 1u);
  // The first entry follows the 6-byte header and has its size at 8 and its offset at 12, as for
  // icons.
  const uint32_t size = read32(file, 6 + 8);
  const uint32_t offset = read32(file, 6 + 12);
  // Width, height of colour and mask rows together, planes, bit count, size with the hotspot.
  EXPECT_EQ(read16(group, 6), 32u);
  EXPECT_EQ(read16(group, 8), 64u);
  EXPECT_EQ(read16(group, 10), 1u);
  EXPECT_EQ(read16(group, 12), 1u);
  // The resource is 4 bytes longer than the image in the file, because two 16-bit hotspot values
  // stand before it.
  EXPECT_EQ(read32(group, 14), size + 4);

  // The number stands at 18: 6 bytes of header and 12 into the only entry.
  const Bytes cursor = resource(MAKEINTRESOURCEA(read16(group, 18)), RT_CURSOR);
  ASSERT_EQ(cursor.size(), size + 4);
  // The hotspot is x 5 and y 7, and the image from the file follows from byte 4 on.
  EXPECT_EQ(read16(cursor, 0), 5u);
  EXPECT_EQ(read16(cursor, 2), 7u);
  EXPECT_EQ(Bytes(cursor.begin() + 4, cursor.end()), Bytes(file.begin() + offset, file.begin() + offset + size));
}

TEST(Resources, AMissingResourceSaysWhetherItsTypeOrItsNameIsMissing) {
  // The error is cleared before each lookup, so the code checked cannot be left from an earlier
  // one.
  SetLastError(0);
  EXPECT_EQ(FindResourceA(nullptr, "Absent", RT_BITMAP), nullptr);
  EXPECT_EQ(GetLastError(), DWORD{ERROR_RESOURCE_NAME_NOT_FOUND});
  SetLastError(0);
  // 201 exists as an icon group, but nothing in the fixture is of type RT_RCDATA, so the type is
  // what is missing.
  EXPECT_EQ(FindResourceA(nullptr, MAKEINTRESOURCEA(201), RT_RCDATA), nullptr);
  EXPECT_EQ(GetLastError(), DWORD{ERROR_RESOURCE_TYPE_NOT_FOUND});
  SetLastError(0);
  // The images of the fixture's icon are stored as RT_ICON, so the type exists and only the name
  // is missing.
  EXPECT_EQ(FindResourceA(nullptr, "FixtureBitmap", RT_ICON), nullptr);
  EXPECT_EQ(GetLastError(), DWORD{ERROR_RESOURCE_NAME_NOT_FOUND});
}

}  // namespace
