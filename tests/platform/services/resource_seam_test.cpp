// Resources a test adds for itself are found as the program's own.
#include <gtest/gtest.h>

#include <vector>

#include "testing/resources.h"
#include "win32.h"

namespace {

// Finds, loads and locks the resource, then copies as many bytes as SizeofResource gives. A
// resource that is not found yields an empty vector. The module handle and the null used
// afterwards both mean the running program.
std::vector<BYTE> resourceBytes(LPCSTR name, LPCSTR type) {
  const HRSRC found = FindResourceA(GetModuleHandleA(nullptr), name, type);
  if (found == nullptr) return {};
  const auto* data = static_cast<const BYTE*>(LockResource(LoadResource(nullptr, found)));
  return std::vector<BYTE>(data, data + SizeofResource(nullptr, found));
}

// Nothing here removes what a test adds, so the tests use names of their own.
TEST(ResourceSeam, AnAddedResourceIsFoundByNameOrNumber) {
  platform::testing::addResource(RT_RCDATA, "Blob", {1, 2, 3});
  // MAKEINTRESOURCEA carries the number in the pointer itself, and "#7" is the text form of the
  // same number.
  platform::testing::addResource(RT_RCDATA, MAKEINTRESOURCEA(7), {4});
  EXPECT_EQ(resourceBytes("blob", RT_RCDATA), (std::vector<BYTE>{1, 2, 3}));
  EXPECT_EQ(resourceBytes("#7", RT_RCDATA), (std::vector<BYTE>{4}));
  EXPECT_EQ(FindResourceA(nullptr, "Blob", RT_BITMAP), nullptr);
}

TEST(ResourceSeam, ALaterResourceHidesAnEarlierOne) {
  platform::testing::addResource(RT_RCDATA, "Replaced", {1});
  const HRSRC first = FindResourceA(nullptr, "Replaced", RT_RCDATA);
  // The pointer is taken before the second add and read after it, so storage that was moved or
  // freed would show.
  const BYTE* firstData = static_cast<const BYTE*>(LockResource(LoadResource(nullptr, first)));
  platform::testing::addResource(RT_RCDATA, "Replaced", {2, 2});
  EXPECT_EQ(resourceBytes("Replaced", RT_RCDATA), (std::vector<BYTE>{2, 2}));
  EXPECT_EQ(firstData[0], 1) << "what a caller holds stays valid";
}

TEST(ResourceSeam, AReplacedResourceKeepsItsHandleAndTakesTheNewBytes) {
  // Nothing has this name yet, so the first replacement adds the resource.
  platform::testing::replaceResource(RT_RCDATA, "Fuzzed", {1, 2, 3});
  const HRSRC first = FindResourceA(nullptr, "Fuzzed", RT_RCDATA);
  platform::testing::replaceResource(RT_RCDATA, "Fuzzed", {4});
  // The handle stays the same although the contents shrink from three bytes to one.
  EXPECT_EQ(FindResourceA(nullptr, "Fuzzed", RT_RCDATA), first);
  EXPECT_EQ(resourceBytes("Fuzzed", RT_RCDATA), (std::vector<BYTE>{4}));
  platform::testing::replaceResource(RT_RCDATA, "Fuzzed", {});
  EXPECT_EQ(resourceBytes("Fuzzed", RT_RCDATA), (std::vector<BYTE>{4})) << "empty bytes add nothing";
}

TEST(ResourceSeam, ABitmapResourceLosesItsFileHeader) {
  // A bitmap file header is 14 bytes and starts with "BM". Of the 20 bytes in the file, the 6 of
  // info must remain, and a leftover 0xEE would mean too little was cut.
  std::vector<BYTE> file(14, 0xEE);
  file[0] = 'B';
  file[1] = 'M';
  const std::vector<BYTE> info = {40, 0, 0, 0, 9, 9};
  file.insert(file.end(), info.begin(), info.end());
  platform::testing::addBitmapResource("game\\a.bmp", file);
  EXPECT_EQ(resourceBytes("GAME\\A.BMP", RT_BITMAP), info);
}

TEST(ResourceSeam, HandlesOfNoResourceAreRefused) {
  SetLastError(0);
  // The address of a function is not null but belongs to no resource, so the handle has to be
  // checked and not just followed.
  EXPECT_EQ(LoadResource(nullptr, reinterpret_cast<HRSRC>(&resourceBytes)), nullptr);
  EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_HANDLE});
  EXPECT_EQ(SizeofResource(nullptr, nullptr), 0u);
}

}  // namespace
