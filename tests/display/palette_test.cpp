/*
 * Builds palettes from named bitmaps, held as resources or as files, and compares what DirectDraw
 * gives back with tables worked out here. One generator of colour records stands behind both
 * sides: it fills the bitmaps written to disk and it yields the expected entries. The named cases
 * go through the fixture's helper, which checks the output pointer, caps and reference count
 * before the entries are compared. The two sources need different expectations, since a resource's
 * entries carry zero flags while a file's keep the stored fourth byte. Argument checks stand apart
 * because they need an unopened screen.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "bitmap_bytes.h"
#include "screen_fixtures.h"

namespace {

using Table = std::array<PALETTEENTRY, 256>;

// The colour records of every fixture, resource or file, as stored (blue, green, red, reserved).
RGBQUAD fixtureRecord(DWORD i) {
  // The casts wrap at 256: record 1 is blue 1, green 254, red 48, reserved 0x81, and record 200
  // has red 7411 mod 256 = 243. Red and blue differ in every record, because i * 36 + 11 is odd,
  // so a forgotten swap shows up. The set high bit keeps the reserved byte nonzero, which reveals
  // whether it was copied into the flags.
  return {static_cast<BYTE>(i), static_cast<BYTE>(255 - i), static_cast<BYTE>(i * 37 + 11),
          static_cast<BYTE>(0x80 | (i & 0x7F))};
}

std::vector<RGBQUAD> fixtureRecords(DWORD count) {
  std::vector<RGBQUAD> records;
  for (DWORD i = 0; i < count; ++i) records.push_back(fixtureRecord(i));
  return records;
}

Table entriesOf(IDirectDrawPalette* palette) {
  Table entries = {};
  EXPECT_EQ(palette->GetEntries(0, 0, 256, entries.data()), DD_OK);
  return entries;
}

// From a resource: the first `count` records in red-green-blue order with no flags; the rest zero.
Table expectedFromResource(DWORD count) {
  Table expected = {};
  for (DWORD i = 0; i < count; ++i) {
    const RGBQUAD record = fixtureRecord(i);
    // PALETTEENTRY lists red first, so record 1 becomes {48, 254, 1, 0}.
    expected[i] = {record.rgbRed, record.rgbGreen, record.rgbBlue, 0};
  }
  return expected;
}

// From a file: the 1024 bytes at 54 as they lie, the first `count` turned from blue-green-red around.
Table expectedFromFile(const std::vector<BYTE>& file, DWORD count) {
  Table expected = {};
  // The caller's file must have at least 54 + 256 * 4 = 1078 bytes, or this reads past its end.
  std::memcpy(expected.data(), file.data() + 54, sizeof(expected));
  // The copy put the stored blue byte into peRed, so a swap of the two outer colours is enough.
  // peFlags keeps the reserved byte.
  for (DWORD i = 0; i < count; ++i) std::swap(expected[i].peRed, expected[i].peBlue);
  return expected;
}

// DirectDraw keeps entries 0 and 255 for black and white in a palette made without
// DDPCAPS_ALLOW256, so only the entries between are the bitmap's.
::testing::AssertionResult tablesEqual(const Table& actual, const Table& expected) {
  for (size_t i = 1; i < actual.size() - 1; ++i) {
    const PALETTEENTRY& a = actual[i];
    const PALETTEENTRY& e = expected[i];
    if (a.peRed != e.peRed || a.peGreen != e.peGreen || a.peBlue != e.peBlue || a.peFlags != e.peFlags) {
      // The casts print numbers; a BYTE would be streamed as a character.
      return ::testing::AssertionFailure() << "entry " << i << ": got " << int(a.peRed) << "," << int(a.peGreen)
                                           << "," << int(a.peBlue) << "," << int(a.peFlags) << " expected "
                                           << int(e.peRed) << "," << int(e.peGreen) << "," << int(e.peBlue) << ","
                                           << int(e.peFlags);
    }
  }
  return ::testing::AssertionSuccess();
}

// A file of at least 1078 bytes: big enough pixels follow a short table.
BitmapLayout fileLayout(WORD bitCount, DWORD clrUsed, DWORD records, DWORD headerSize = 40) {
  // Even at 1 bit the pixels take 128 / 8 * 128 = 2048 bytes, which carries a file with two
  // records past 1078. The claimed count and the stored records are separate arguments, so a
  // header can claim 300 over a table of 256.
  BitmapLayout layout;
  layout.headerSize = headerSize;
  layout.width = 128;
  layout.height = 128;
  layout.bitCount = bitCount;
  layout.clrUsed = clrUsed;
  layout.colors = fixtureRecords(records);
  return layout;
}

bool openExclusively(const char* path) {
  // Share mode 0 makes the open fail while another handle to the file is still open, which is how
  // a handle left behind would be noticed.
  HANDLE file = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                            nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

class Palettes : public WindowedScreenTest {
 protected:
  // Makes the palette and reads its entries back; `made` tells whether there was one.
  HRESULT make(const char* name, Table& entries) {
    // A non-null marker that is compared but not dereferenced. It tells an output left alone from
    // one set to null, which a null start could not.
    IDirectDrawPalette* const unwritten = reinterpret_cast<IDirectDrawPalette*>(&entries);
    IDirectDrawPalette* palette = unwritten;
    HRESULT result = screen.makePaletteFromBitmap(&palette, name);
    EXPECT_NE(palette, unwritten) << "the output is written";
    made = palette != unwritten && palette != nullptr;
    if (made) {
      DWORD caps = 0;
      EXPECT_EQ(palette->GetCaps(&caps), DD_OK);
      EXPECT_EQ(caps & (DDPCAPS_8BIT | DDPCAPS_ALLOW256), DWORD{DDPCAPS_8BIT}) << "8-bit, entries 0 and 255 kept";
      // The entries have to be read before the release below, which is expected to destroy the
      // palette.
      entries = entriesOf(palette);
      EXPECT_EQ(palette->Release(), 0u) << "the caller holds the only reference";
    }
    return result;
  }

  bool made = false;
};

TEST_F(Palettes, ResourceColourTablesByCount) {
  struct Case {
    const char* name;
    // How many leading entries come from records; the others must be zero. For PAL8TENRECORDS
    // entries 1 to 9 are compared with records and 10 to 254 with zero.
    DWORD converted;
  } cases[] = {
      {"PAL8", 256},            // 8 bits, biClrUsed 0
      {"PAL8USED16", 16},       // biClrUsed 16
      {"PAL4", 16},             // 4 bits
      {"PAL1", 2},              // 1 bit
      {"PAL8V4HEADER", 256},    // the table follows the larger header
      {"PAL8USED300", 256},     // more claimed than the table holds
      {"PAL8TENRECORDS", 10},   // nothing read past the resource's data
  };
  for (const Case& c : cases) {
    Table entries = {};
    EXPECT_EQ(make(c.name, entries), DD_OK) << c.name;
    EXPECT_TRUE(tablesEqual(entries, expectedFromResource(c.converted))) << c.name;
  }
}

TEST_F(Palettes, ResourceWithAHeaderLargerThanItsDataFails) {
  Table entries = {};
  EXPECT_EQ(make("HEADERLARGERTHANDATA", entries), E_FAIL);
  EXPECT_FALSE(made);
}

TEST_F(Palettes, FileColourTablesByCount) {
  struct Case {
    const char* what;
    BitmapLayout layout;
    // Where nothing is converted, the bytes at 54 are expected unswapped, whatever they are:
    // pixels in the 24-bit file, the rest of the header and then a shifted part of the table
    // behind the larger headers.
    DWORD converted;
  } cases[] = {
      {"8 bits", fileLayout(8, 0, 256), 256},
      {"8 bits, biClrUsed 16", fileLayout(8, 16, 16), 16},
      {"4 bits", fileLayout(4, 0, 16), 16},
      {"1 bit", fileLayout(1, 0, 2), 2},
      {"24 bits: raw bytes", fileLayout(24, 0, 0), 0},
      {"108-byte header: raw bytes", fileLayout(8, 0, 256, 108), 0},
      {"124-byte header: raw bytes", fileLayout(8, 0, 256, 124), 0},
      {"biClrUsed 300", fileLayout(8, 300, 256), 256},
  };
  for (const Case& c : cases) {
    std::vector<BYTE> file = bitmapFileBytes(c.layout);
    // Guards the fixed-size copy in expectedFromFile.
    ASSERT_GE(file.size(), 1078u) << c.what;
    writeFileBytes("palette-file.bmp", file);
    Table entries = {};
    EXPECT_EQ(make("palette-file.bmp", entries), DD_OK) << c.what;
    EXPECT_TRUE(tablesEqual(entries, expectedFromFile(file, c.converted))) << c.what;
  }
}

TEST_F(Palettes, FileHeaderIsNotChecked) {
  std::vector<BYTE> file = bitmapFileBytes(fileLayout(8, 0, 256));
  file[0] = 'X';
  file[1] = 'Y';
  writeFileBytes("palette-no-signature.bmp", file);
  Table entries = {};
  EXPECT_EQ(make("palette-no-signature.bmp", entries), DD_OK);
  EXPECT_TRUE(tablesEqual(entries, expectedFromFile(file, 256)));
}

TEST_F(Palettes, ShortFilesFailAndAreClosed) {
  const std::vector<BYTE> whole = bitmapFileBytes(fileLayout(8, 0, 256));
  // The lengths sit on the edges of the layout: the 14-byte file header, both headers together at
  // 54, and 1077, one byte short of a full table.
  for (size_t length : {size_t{0}, size_t{10}, size_t{14}, size_t{53}, size_t{54}, size_t{1077}}) {
    writeFileBytes("palette-short.bmp", std::vector<BYTE>(whole.begin(), whole.begin() + length));
    Table entries = {};
    EXPECT_EQ(make("palette-short.bmp", entries), E_FAIL) << length;
    EXPECT_FALSE(made) << length;
    EXPECT_TRUE(openExclusively("palette-short.bmp")) << length;
  }
}

TEST_F(Palettes, MissingNameFails) {
  // The second name is an integer packed into a pointer, not readable text, so the checks below
  // don't stream it.
  for (const char* name : std::initializer_list<const char*>{"no-such-palette.bmp", MAKEINTRESOURCEA(77)}) {
    Table entries = {};
    EXPECT_EQ(make(name, entries), E_FAIL);
    EXPECT_FALSE(made);
  }
}

TEST_F(Palettes, NameOfBothAResourceAndAFileComesFromTheResource) {
  BitmapLayout layout = fileLayout(8, 0, 0);
  // Had the file been taken, entry 1 would read 0x33, 0x22, 0x11, 0x44; the resource gives 48,
  // 254, 1, 0.
  layout.colors.assign(256, RGBQUAD{0x11, 0x22, 0x33, 0x44});
  writeFileBytes("BOTHPLACES", bitmapFileBytes(layout));
  Table entries = {};
  EXPECT_EQ(make("BOTHPLACES", entries), DD_OK);
  EXPECT_TRUE(tablesEqual(entries, expectedFromResource(256)));
}

TEST(PaletteArguments, AreCheckedBeforeAnythingIsTouched) {
  // An arbitrary address that is just compared. Refused arguments must leave it in place, unlike
  // the later failures above, where the output is overwritten.
  IDirectDrawPalette* const untouched = reinterpret_cast<IDirectDrawPalette*>(0x1234);
  IDirectDrawPalette* palette = untouched;
  Screen unopened;
  EXPECT_EQ(unopened.makePaletteFromBitmap(&palette, "PAL8"), E_INVALIDARG);
  EXPECT_EQ(palette, untouched);

  TestWindow window(0, 0, 64, 48);
  Screen screen;
  ASSERT_EQ(screen.openWindowed(window.handle(), 64, 48), S_OK);
  EXPECT_EQ(screen.makePaletteFromBitmap(&palette, nullptr), E_INVALIDARG);
  EXPECT_EQ(palette, untouched);
  EXPECT_EQ(screen.makePaletteFromBitmap(nullptr, "PAL8"), E_INVALIDARG);
}

}  // namespace
