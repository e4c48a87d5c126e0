// Registry keys and values under HKEY_CURRENT_USER\Software\QuorrelTests, removed after each
// test: sizes asked for, buffers too small, names without regard to case, access rights.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "win32.h"

namespace {

// SetUp and the tests that open a second handle use this constant, but TearDown and some tests
// spell the path out again, so a change here has to be made in those literals too.
const char testKeyPath[] = "Software\\QuorrelTests";

// SetUp creates or opens the test key, each body works through key or through handles it opens
// itself, and TearDown closes key and deletes the tree. A test may only create subkeys that
// TearDown lists: any other would survive the test and keep its parent from being deleted.
class Registry : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes googletest skip the test body, so no body runs with a null
    // key.
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, testKeyPath, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
  }
  void TearDown() override {
    RegCloseKey(key);
    // Deepest first, because a key that still has subkeys is not deleted. The results are ignored,
    // since a test that made no subkeys leaves nothing for the first two calls to find.
    for (const char* subkey :
         {"Software\\QuorrelTests\\Sub\\Inner", "Software\\QuorrelTests\\Sub", "Software\\QuorrelTests"}) {
      RegDeleteKeyA(HKEY_CURRENT_USER, subkey);
    }
  }

  // The size is exactly that of the vector, so a string's terminator has to be among the bytes
  // passed in.
  LSTATUS set(const char* name, DWORD type, const std::vector<BYTE>& data) {
    return RegSetValueExA(key, name, 0, type, data.data(), static_cast<DWORD>(data.size()));
  }

  HKEY key = nullptr;
};

std::vector<BYTE> bytesOf(const std::string& text) { return std::vector<BYTE>(text.begin(), text.end()); }

TEST_F(Registry, ValuesOfEveryTypeComeBackByteForByte) {
  std::vector<BYTE> everyByte;
  // The counter is an int because a BYTE would wrap from 255 to 0 and never end the loop.
  for (int b = 0; b < 256; ++b) everyByte.push_back(static_cast<BYTE>(b));
  struct Case {
    const char* name;
    DWORD type;
    std::vector<BYTE> data;
  };
  // The length 8 keeps the terminator after the seven letters of the text. The type 0x1234 is none
  // of the predefined ones and must come back unchanged, and the empty name addresses the key's
  // default value.
  const Case cases[] = {
      {"Text", REG_SZ, bytesOf(std::string("Quorrel\0", 8))},
      {"Empty text", REG_SZ, {0}},
      {"Number", REG_DWORD, {0x02, 0x00, 0x00, 0x00}},
      {"Every byte", REG_BINARY, everyByte},
      {"Nothing", REG_BINARY, {}},
      {"Own type", 0x1234, {1, 2, 3}},
      {"", REG_DWORD, {7, 0, 0, 0}},
  };
  // All values are stored before the first is read, so one that overwrote another would show in
  // the second loop.
  for (const Case& c : cases) ASSERT_EQ(set(c.name, c.type, c.data), ERROR_SUCCESS) << c.name;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DWORD type = 0;
    // 300 bytes hold the largest case, which has 256. The filler exposes a wrong size: one too
    // many leaves an 0xEE at the end after the resize, and "Nothing" has to shrink the vector to
    // zero.
    std::vector<BYTE> data(300, 0xEE);
    DWORD size = static_cast<DWORD>(data.size());
    ASSERT_EQ(RegQueryValueExA(key, c.name, nullptr, &type, data.data(), &size), ERROR_SUCCESS);
    EXPECT_EQ(type, c.type);
    data.resize(size);
    EXPECT_EQ(data, c.data);
  }
}

TEST_F(Registry, TheSizeIsReportedAndTooSmallABufferIsRefused) {
  ASSERT_EQ(set("Name", REG_SZ, bytesOf(std::string("abcdef", 7))), ERROR_SUCCESS);
  DWORD type = 0;
  DWORD size = 0;
  // Without a buffer the call only reports: it succeeds and sets size to 7, six letters and the
  // terminator, although size went in as 0.
  EXPECT_EQ(RegQueryValueExA(key, "Name", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 7u);
  EXPECT_EQ(type, DWORD{REG_SZ});

  BYTE buffer[16];
  // size goes in as the room and comes out as the need, so it is set afresh before each call. Six
  // is one byte short and comes back as 7 with ERROR_MORE_DATA.
  size = 6;
  EXPECT_EQ(RegQueryValueExA(key, "Name", nullptr, &type, buffer, &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 7u);
  size = 7;
  EXPECT_EQ(RegQueryValueExA(key, "Name", nullptr, nullptr, buffer, &size), ERROR_SUCCESS);
  EXPECT_STREQ(reinterpret_cast<char*>(buffer), "abcdef");
}

TEST_F(Registry, MissingValuesAndKeysAreNotFound) {
  DWORD size = 4;
  BYTE buffer[4];
  EXPECT_EQ(RegQueryValueExA(key, "Absent", nullptr, nullptr, buffer, &size), ERROR_FILE_NOT_FOUND);
  HKEY missing = nullptr;
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\QuorrelTests\\Absent", 0, KEY_READ, &missing),
            ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegDeleteValueA(key, "Absent"), ERROR_FILE_NOT_FOUND);
}

TEST_F(Registry, KeyAndValueNamesIgnoreCase) {
  HKEY sub = nullptr;
  ASSERT_EQ(RegCreateKeyExA(key, "Sub", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub, nullptr), ERROR_SUCCESS);
  const DWORD value = 2;
  ASSERT_EQ(RegSetValueExA(sub, "Count", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4), ERROR_SUCCESS);
  // Closed before the lookup, so that what follows has to find the key by its path.
  RegCloseKey(sub);

  HKEY reopened = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\quorreltests\\sUB", 0, KEY_READ, &reopened), ERROR_SUCCESS);
  DWORD read = 0;
  DWORD size = sizeof read;
  EXPECT_EQ(RegQueryValueExA(reopened, "COUNT", nullptr, nullptr, reinterpret_cast<BYTE*>(&read), &size),
            ERROR_SUCCESS);
  EXPECT_EQ(read, 2u);
  RegCloseKey(reopened);
}

TEST_F(Registry, RepeatedSeparatorsArePassedOverButALeadingOneIsRefused) {
  HKEY inner = nullptr;
  // The path has a doubled separator in the middle and one at the end. Both are passed over, so
  // the key made is Sub\Inner, which the plain path below then opens.
  ASSERT_EQ(RegCreateKeyExA(key, "Sub\\\\Inner\\", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &inner, nullptr),
            ERROR_SUCCESS);
  RegCloseKey(inner);
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\QuorrelTests\\Sub\\Inner", 0, KEY_READ, &inner), ERROR_SUCCESS);
  RegCloseKey(inner);
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "\\Software\\QuorrelTests", 0, KEY_READ, &inner), ERROR_BAD_PATHNAME);
  EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "\\Software\\QuorrelTests", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            &inner, nullptr),
            ERROR_BAD_PATHNAME);
}

TEST_F(Registry, CreatingTellsANewKeyFromAnExistingOne) {
  HKEY inner = nullptr;
  DWORD disposition = 0;
  // One call creates both Sub and Inner.
  ASSERT_EQ(RegCreateKeyExA(key, "Sub\\Inner", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &inner, &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, DWORD{REG_CREATED_NEW_KEY});
  RegCloseKey(inner);
  // The other spelling must find the same key, or the disposition would again say that it is new.
  ASSERT_EQ(RegCreateKeyExA(key, "sub\\inner", 0, nullptr, 0, KEY_READ, nullptr, &inner, &disposition), ERROR_SUCCESS);
  EXPECT_EQ(disposition, DWORD{REG_OPENED_EXISTING_KEY});
  RegCloseKey(inner);
}

TEST_F(Registry, AKeyOpenedForReadingCannotBeWritten) {
  HKEY reader = nullptr;
  // Rights belong to the handle, not to the key: the fixture's handle may write to this same key
  // while this one may not.
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, testKeyPath, 0, KEY_READ, &reader), ERROR_SUCCESS);
  const DWORD value = 1;
  EXPECT_EQ(RegSetValueExA(reader, "Value", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4),
            ERROR_ACCESS_DENIED);
  // No value of this name was stored, yet the answer is access denied and not file not found, so
  // the right is checked before the name.
  EXPECT_EQ(RegDeleteValueA(reader, "Value"), ERROR_ACCESS_DENIED);
  RegCloseKey(reader);
}

TEST_F(Registry, AValueSetThroughOneHandleIsReadThroughAnother) {
  HKEY other = nullptr;
  // Opened before the value exists, so a handle that kept a copy of the values from its opening
  // would fail here.
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, testKeyPath, 0, KEY_READ, &other), ERROR_SUCCESS);
  ASSERT_EQ(set("Shared", REG_BINARY, {9, 8, 7}), ERROR_SUCCESS);
  BYTE data[3] = {};
  DWORD size = sizeof data;
  EXPECT_EQ(RegQueryValueExA(other, "Shared", nullptr, nullptr, data, &size), ERROR_SUCCESS);
  EXPECT_EQ(data[2], 7);
  ASSERT_EQ(RegDeleteValueA(key, "Shared"), ERROR_SUCCESS);
  EXPECT_EQ(RegQueryValueExA(other, "Shared", nullptr, nullptr, data, &size), ERROR_FILE_NOT_FOUND);
  RegCloseKey(other);
}

TEST_F(Registry, AKeyWithSubkeysIsNotDeleted) {
  HKEY inner = nullptr;
  ASSERT_EQ(RegCreateKeyExA(key, "Sub\\Inner", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &inner, nullptr), ERROR_SUCCESS);
  RegCloseKey(inner);
  // Inner still stands below Sub. Once it is deleted, the same call on Sub succeeds.
  EXPECT_EQ(RegDeleteKeyA(key, "Sub"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteKeyA(key, "Sub\\Inner"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKeyA(key, "Sub"), ERROR_SUCCESS);
  HKEY gone = nullptr;
  EXPECT_EQ(RegOpenKeyExA(key, "Sub", 0, KEY_READ, &gone), ERROR_FILE_NOT_FOUND);
}

TEST_F(Registry, AClosedKeyIsNoLongerValid) {
  HKEY extra = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, testKeyPath, 0, KEY_READ, &extra), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(extra), ERROR_SUCCESS);
  // RegCloseKey takes the handle by value, so extra still holds the old one and the second close
  // has to recognise it as closed.
  EXPECT_EQ(RegCloseKey(extra), ERROR_INVALID_HANDLE);
}

}  // namespace
