// Full paths made from the current directory and the name alone, with the file part found.
#include <gtest/gtest.h>

#include <string>

#include "scratch_folder.h"
#include "win32.h"

namespace {

// The platform spells its paths with backslashes; the host with slashes.
#ifdef _WIN32
const std::string separator = "\\";
#else
// The tables write '/' and joined puts this in its place, so one set of expected paths serves both
// platforms.
const std::string separator = "/";
#endif

// Only the relative part is translated; the path in front is already in the platform's spelling.
// No separator is added between them, so the relative part brings its own: "C:\s" and
// "/game/a.bmp" give "C:\s\game\a.bmp" on Windows.
std::string joined(std::string path, const char* relative) {
  for (const char* c = relative; *c != '\0'; ++c) path += *c == '/' ? separator : std::string(1, *c);
  return path;
}

TEST(FullPathName, CountsFromTheCurrentDirectoryAndFindsTheFilePart) {
  ScratchFolder scratch;
  const std::string here = scratch.path();
  struct Case {
    const char* name;
    const char* expected;  // below the current directory, '/' for the platform's separator
    const char* filePart;  // null: none
  };
  // None of these files or folders is created, so the names are resolved as text. A separator at
  // the end is kept and means there is no file part, whereas a final ".." leaves no separator
  // behind, so "game" itself becomes the file part.
  const Case cases[] = {
      {"game\\a.bmp", "/game/a.bmp", "a.bmp"},
      {"game/a.bmp", "/game/a.bmp", "a.bmp"},
      {"a.bmp", "/a.bmp", "a.bmp"},
      {".\\game\\..\\b.bmp", "/b.bmp", "b.bmp"},
      {"game\\.\\c.bmp", "/game/c.bmp", "c.bmp"},
      {"game\\", "/game/", nullptr},
      {"game/media/", "/game/media/", nullptr},
      {"game\\media\\..", "/game", "game"},
      {"game\\\\a.bmp", "/game/a.bmp", "a.bmp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    char buffer[1024];
    // Neither null nor inside the buffer, so both outcomes below require the call to store the
    // pointer itself.
    char* filePart = reinterpret_cast<char*>(1);
    const DWORD length = GetFullPathNameA(c.name, sizeof buffer, buffer, &filePart);
    const std::string expected = joined(here, c.expected);
    EXPECT_EQ(std::string(buffer), expected);
    EXPECT_EQ(length, expected.size());
    if (c.filePart == nullptr) {
      EXPECT_EQ(filePart, nullptr);
    } else {
      ASSERT_NE(filePart, nullptr);
      EXPECT_STREQ(filePart, c.filePart);
      // The file part has to point into the caller's buffer and not at a copy with the same text.
      EXPECT_GE(filePart, buffer);
      EXPECT_LT(filePart, buffer + length);
    }
  }
}

TEST(FullPathName, GoingUpStopsAtTheRoot) {
  ScratchFolder scratch;
  std::string name;
  // Forty steps up have to outnumber the folders above the scratch folder, or the root is never
  // reached.
  for (int i = 0; i < 40; ++i) name += "..\\";
  name += "x";
  char buffer[1024];
  ASSERT_GT(GetFullPathNameA(name.c_str(), sizeof buffer, buffer, nullptr), 0u);
  const std::string full = buffer;
  // Only the root and "x" remain, so the first separator is next to last: index 0 of 2 characters
  // in "/x", index 2 of 4 in "C:\x".
  EXPECT_EQ(full.find(separator), full.size() - 2) << full;
  EXPECT_EQ(full.back(), 'x');
}

TEST(FullPathName, TooSmallABufferGetsTheSizeNeededWithTheTerminator) {
  ScratchFolder scratch;
  const std::string expected = joined(scratch.path(), "/game/a.bmp");
  const DWORD length = static_cast<DWORD>(expected.size());
  // The filler makes the terminator visible: the byte after the path is '#' until the call writes
  // a zero there.
  std::string buffer(length + 8, '#');
  EXPECT_EQ(GetFullPathNameA("game\\a.bmp", 0, nullptr, nullptr), length + 1);
  // One byte short, since the terminator needs room too. For a path of 20 characters, sizes 0 and
  // 20 both answer 21, while size 21 succeeds and answers 20.
  EXPECT_EQ(GetFullPathNameA("game\\a.bmp", length, &buffer[0], nullptr), length + 1);
  EXPECT_EQ(GetFullPathNameA("game\\a.bmp", length + 1, &buffer[0], nullptr), length);
  EXPECT_EQ(buffer.substr(0, length), expected);
  EXPECT_EQ(buffer[length], '\0');
}

TEST(FullPathName, AnAbsoluteNameIgnoresTheCurrentDirectory) {
  ScratchFolder scratch;
  const std::string here = scratch.path();
  scratch.makeFolder("elsewhere");
  // Moves away from the folder the name starts with, so a result counted from the current
  // directory would differ.
  ASSERT_TRUE(SetCurrentDirectoryA("elsewhere"));
  char buffer[1024];
  char* filePart = nullptr;
  const std::string absolute = here + "\\game\\a.bmp";
  GetFullPathNameA(absolute.c_str(), sizeof buffer, buffer, &filePart);
  EXPECT_EQ(std::string(buffer), joined(here, "/game/a.bmp"));
  EXPECT_STREQ(filePart, "a.bmp");
}

TEST(FullPathName, NamesAndPathsStayBelowMaxPath) {
  ScratchFolder scratch;
  const size_t here = scratch.path().size();
  char buffer[1024];
  // The current directory, a separator and the name: MAX_PATH - 1 characters at most.
  const std::string longest(MAX_PATH - 1 - (here + 1), 'n');
  // If the current directory has 20 characters, the name gets 260 - 1 - 21 = 238, and 20 + 1 + 238
  // makes 259.
  EXPECT_EQ(GetFullPathNameA(longest.c_str(), sizeof buffer, buffer, nullptr), DWORD{MAX_PATH - 1});
  const std::string tooLong = longest + "n";
  SetLastError(0);
  EXPECT_EQ(GetFullPathNameA(tooLong.c_str(), sizeof buffer, buffer, nullptr), 0u);
  EXPECT_EQ(GetLastError(), DWORD{ERROR_FILENAME_EXCED_RANGE});
  // A long name is refused even where its path would be short.
  const std::string longName = std::string(MAX_PATH, 'a') + "\\..\\b";
  SetLastError(0);
  EXPECT_EQ(GetFullPathNameA(longName.c_str(), sizeof buffer, buffer, nullptr), 0u);
  EXPECT_EQ(GetLastError(), DWORD{ERROR_FILENAME_EXCED_RANGE});
}

TEST(CurrentDirectory, ChangesAndIsReportedWithoutATrailingSeparator) {
  ScratchFolder scratch;
  const std::string here = scratch.path();
  scratch.makeFolder("inner");
  ASSERT_TRUE(SetCurrentDirectoryA("inner"));
  char buffer[1024];
  const DWORD length = GetCurrentDirectoryA(sizeof buffer, buffer);
  EXPECT_EQ(std::string(buffer, length), joined(here, "/inner"));
  // Asking for the size counts the terminator; the successful call above does not.
  EXPECT_EQ(GetCurrentDirectoryA(0, nullptr), length + 1);
  SetLastError(0);
  EXPECT_FALSE(SetCurrentDirectoryA("missing"));
  EXPECT_EQ(GetLastError(), DWORD{ERROR_FILE_NOT_FOUND});
  // The scratch folder counts names from its own root, the call below from "inner", so both mean
  // the same file. Finding it also shows that the failed change before left the current directory
  // where it was.
  scratch.writeFile("inner/file.txt", "x");
  SetLastError(0);
  EXPECT_FALSE(SetCurrentDirectoryA("file.txt"));
  EXPECT_EQ(GetLastError(), DWORD{ERROR_DIRECTORY});
}

}  // namespace
