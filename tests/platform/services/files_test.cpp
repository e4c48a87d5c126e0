// Files through handles: exact byte counts, the dispositions and the errors a caller sees.
#include <gtest/gtest.h>

#include <string>

#include "scratch_folder.h"
#include "win32.h"

namespace {

// Drives file handles through relative names in a ScratchFolder and compares byte counts, contents
// and last errors with what each case expects. Files are laid down with the folder's own helpers,
// opened here or with CreateFileA, and read back by a second route once the handle is closed. The
// last error outlives the call that set it, so tests that check it first store a known value and
// read it before any other call can change it. Tables of cases run in order within one folder, so
// a row can depend on what the rows above it left behind.
HANDLE openForReading(const char* name) {
  return CreateFileA(name, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
}

// Seven is odd, so the low eight bits of i * 7 pass through all 256 values before repeating at
// index 256. The data therefore holds zeros, line ends and 26, which a text-mode translation would
// alter, and a block shifted by a few bytes no longer matches.
std::string bytesCounting(size_t count) {
  std::string bytes(count, '\0');
  for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<char>(i * 7);
  return bytes;
}

TEST(Files, ReadsGiveExactlyTheBytesAskedForUntilTheEnd) {
  ScratchFolder scratch;
  const std::string contents = bytesCounting(1100);
  scratch.writeFile("palette.bmp", contents);

  const HANDLE file = openForReading("palette.bmp");
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  std::string read(1100, '\0');
  size_t offset = 0;
  // The three chunks take 14 + 40 + 1024 = 1078 bytes and leave 22 of the 1100 for the short read
  // that follows.
  for (const DWORD chunk : {14u, 40u, 1024u}) {
    DWORD got = 0;
    ASSERT_TRUE(ReadFile(file, &read[offset], chunk, &got, nullptr));
    EXPECT_EQ(got, chunk);
    offset += got;
  }
  DWORD got = 0;
  ASSERT_TRUE(ReadFile(file, &read[offset], 100, &got, nullptr));
  EXPECT_EQ(got, 22u) << "only what is left";
  offset += got;
  // The offset is now 1100, the string's own size, so the address is that of its terminator. That
  // holds only because this read stores nothing.
  ASSERT_TRUE(ReadFile(file, &read[offset], 100, &got, nullptr));
  EXPECT_EQ(got, 0u) << "at the end a read succeeds with nothing";
  EXPECT_EQ(read, contents);
  EXPECT_TRUE(CloseHandle(file));
}

TEST(Files, WritesReachTheFileWhole) {
  ScratchFolder scratch;
  // More than 65535 bytes, so a count or buffer kept to 16 bits would come up short.
  const std::string contents = bytesCounting(70000);
  const HANDLE file = CreateFileA("out.bin", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  ASSERT_TRUE(WriteFile(file, contents.data(), static_cast<DWORD>(contents.size()), &written, nullptr));
  EXPECT_EQ(written, contents.size());
  // The handle shares nothing, so it has to be closed before the file is opened again for the
  // comparison.
  ASSERT_TRUE(CloseHandle(file));
  EXPECT_EQ(scratch.readFile("out.bin"), contents);
}

TEST(Files, BackslashesAndSlashesBothSeparate) {
  ScratchFolder scratch;
  scratch.makeFolder("game");
  scratch.writeFile("game/a.bmp", "BM");
  for (const char* name : {"game\\a.bmp", "game/a.bmp", ".\\game\\..\\game\\a.bmp"}) {
    const HANDLE file = openForReading(name);
    EXPECT_NE(file, INVALID_HANDLE_VALUE) << name;
    CloseHandle(file);
  }
}

TEST(Files, OpeningFailsWithTheReasonsError) {
  ScratchFolder scratch;
  scratch.makeFolder("folder");
  scratch.writeFile("present.txt", "x");
  struct Case {
    const char* name;
    DWORD access;
    DWORD disposition;
    DWORD error;
  };
  // No folder "game" is made here, so a missing folder on the way gives a different error from a
  // missing file in a folder that exists. A folder itself is there but cannot be opened as a file.
  const Case cases[] = {
      {"missing.bmp", GENERIC_READ, OPEN_EXISTING, ERROR_FILE_NOT_FOUND},
      {"game\\missing.bmp", GENERIC_READ, OPEN_EXISTING, ERROR_PATH_NOT_FOUND},
      {"nowhere\\new.txt", GENERIC_WRITE, CREATE_ALWAYS, ERROR_PATH_NOT_FOUND},
      {"present.txt", GENERIC_WRITE, CREATE_NEW, ERROR_FILE_EXISTS},
      {"missing.txt", GENERIC_WRITE, TRUNCATE_EXISTING, ERROR_FILE_NOT_FOUND},
      {"folder", GENERIC_READ, OPEN_EXISTING, ERROR_ACCESS_DENIED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Neighbouring rows can expect the same code, so an error left by the row before must not
    // count for this one.
    SetLastError(0);
    const HANDLE file = CreateFileA(c.name, c.access, FILE_SHARE_READ, nullptr, c.disposition, 0, nullptr);
    EXPECT_EQ(file, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), c.error);
  }
}

TEST(Files, AnOpenTellsWhetherTheFileWasThere) {
  ScratchFolder scratch;
  scratch.writeFile("old.txt", "old contents");
  struct Case {
    const char* name;
    DWORD disposition;
    DWORD error;
    const char* contentsAfter;
  };
  // The order matters: the first row leaves old.txt as it was, the second empties it, and the last
  // finds it still there and empty.
  const Case cases[] = {
      {"old.txt", OPEN_ALWAYS, ERROR_ALREADY_EXISTS, "old contents"},
      {"old.txt", CREATE_ALWAYS, ERROR_ALREADY_EXISTS, ""},
      {"new.txt", OPEN_ALWAYS, ERROR_SUCCESS, ""},
      {"other.txt", CREATE_ALWAYS, ERROR_SUCCESS, ""},
      {"third.txt", CREATE_NEW, ERROR_SUCCESS, ""},
      {"old.txt", OPEN_EXISTING, ERROR_SUCCESS, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.disposition));
    // This code is in no row, so the rows expecting ERROR_SUCCESS show that a successful open
    // resets the error instead of leaving it.
    SetLastError(ERROR_INVALID_FUNCTION);
    const HANDLE file = CreateFileA(c.name, GENERIC_WRITE, 0, nullptr, c.disposition, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), c.error);
    CloseHandle(file);
    EXPECT_EQ(scratch.readFile(c.name), c.contentsAfter);
  }
}

TEST(Files, AHandleOnlyDoesWhatItWasOpenedFor) {
  ScratchFolder scratch;
  scratch.writeFile("data.bin", "abc");
  const HANDLE reader = openForReading("data.bin");
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  // Starts at a value no result would give, so the zero below must have been stored by the failing
  // write.
  DWORD count = 99;
  SetLastError(0);
  EXPECT_FALSE(WriteFile(reader, "x", 1, &count, nullptr));
  EXPECT_EQ(GetLastError(), DWORD{ERROR_ACCESS_DENIED});
  EXPECT_EQ(count, 0u);
  CloseHandle(reader);

  const HANDLE writer = CreateFileA("data.bin", GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  char buffer[4];
  SetLastError(0);
  EXPECT_FALSE(ReadFile(writer, buffer, 3, &count, nullptr));
  EXPECT_EQ(GetLastError(), DWORD{ERROR_ACCESS_DENIED});
  CloseHandle(writer);
  EXPECT_EQ(scratch.readFile("data.bin"), "abc");
}

TEST(Files, AClosedHandleIsNoLongerValid) {
  ScratchFolder scratch;
  scratch.writeFile("data.bin", "abc");
  const HANDLE file = openForReading("data.bin");
  ASSERT_TRUE(CloseHandle(file));
  char buffer[4];
  DWORD count = 0;
  SetLastError(0);
  // Nothing is opened after the close, because a reused handle value would make the stale one name
  // another object.
  EXPECT_FALSE(ReadFile(file, buffer, 3, &count, nullptr));
  EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_HANDLE});
  SetLastError(0);
  EXPECT_FALSE(CloseHandle(file));
  EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_HANDLE});
}

TEST(Files, TheProgramsOwnModuleIsKnown) {
  EXPECT_NE(GetModuleHandleA(nullptr), nullptr);
  EXPECT_EQ(GetModuleHandleA(nullptr), GetModuleHandleA(nullptr));
}

}  // namespace
