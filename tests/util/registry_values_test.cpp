/*
 * Tests the registry helpers for text, 32-bit numbers and GUIDs on a key that the fixture
 * provides. Writes are checked against the raw type and bytes in the store, reads against earlier
 * writes or raw data placed through key.store. The reads here are expected to answer S_OK even
 * when a value is absent or too large and the default is handed out, so the destination has to be
 * checked as well as the result.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "registry_values.h"
#include "test_registry_key.h"

namespace {

constexpr GUID directDraw7 = {0x15E65EC0, 0x3B9C, 0x11D2, {0xB9, 0x2F, 0x00, 0x60, 0x97, 0x97, 0xEA, 0x5B}};
constexpr GUID otherGuid = {0x01020304, 0x0506, 0x0708, {9, 10, 11, 12, 13, 14, 15, 16}};

bool sameGuid(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }

// Takes the length from the string and not from a zero, so a terminator can be included:
// std::string("abc", 4) gives four bytes.
std::vector<BYTE> bytes(const std::string& text) { return {text.begin(), text.end()}; }

class RegistryValues : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so the tests can use the key's
  // handle without checking it again.
  void SetUp() override { ASSERT_TRUE(key.opened()); }
  TestRegistryKey key{"Util\\Values"};
};

TEST_F(RegistryValues, StoresEachKindInThePlatformsLayout) {
  struct Case {
    const char* name;
    // The writers take different value types; wrapping each call in a lambda gives them one
    // signature for the table.
    std::function<HRESULT(HKEY, const char*)> write;
    StoredValue stored;
  } cases[] = {
      {"text",
       [](HKEY k, const char* n) { return writeRegistryString(k, n, "Quorrel"); },
       {REG_SZ, bytes(std::string("Quorrel", 8))}},
      // The empty text is its terminator alone.
      {"empty", [](HKEY k, const char* n) { return writeRegistryString(k, n, ""); }, {REG_SZ, {0}}},
      {"int", [](HKEY k, const char* n) { return writeRegistryInt(k, n, 0x01020304); }, {REG_DWORD, {4, 3, 2, 1}}},
      {"dword",
       [](HKEY k, const char* n) { return writeRegistryDword(k, n, 0xFFFFFFFE); },
       {REG_DWORD, {0xFE, 0xFF, 0xFF, 0xFF}}},
      // The record as it lies in memory: Data1, Data2 and Data3 little-endian, then Data4.
      {"guid",
       [](HKEY k, const char* n) { return writeRegistryGuid(k, n, directDraw7); },
       {REG_BINARY, {0xC0, 0x5E, 0xE6, 0x15, 0x9C, 0x3B, 0xD2, 0x11, 0xB9, 0x2F, 0x00, 0x60, 0x97, 0x97, 0xEA, 0x5B}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.write(key.handle(), key.value(c.name)), S_OK) << c.name;
    // Compares type and bytes together. Numbers lie lowest byte first, so 0x01020304 is stored as
    // 4, 3, 2, 1, and "Quorrel" takes eight bytes with its terminator.
    EXPECT_EQ(key.stored(c.name), c.stored) << c.name;
  }
}

TEST_F(RegistryValues, ReadsBackWhatWasWritten) {
  char text[32];
  ASSERT_EQ(writeRegistryString(key.handle(), key.value("text"), "Quorrel"), S_OK);
  EXPECT_EQ(readRegistryString(key.handle(), "text", text, sizeof(text), "default"), S_OK);
  EXPECT_STREQ(text, "Quorrel");

  ASSERT_EQ(writeRegistryString(key.handle(), key.value("empty"), ""), S_OK);
  // An empty text that was stored counts as present, so the default must not replace it.
  EXPECT_EQ(readRegistryString(key.handle(), "empty", text, sizeof(text), "default"), S_OK);
  EXPECT_STREQ(text, "");

  // The two 32-bit pairs are one: each reads what the other wrote.
  DWORD number = 0;
  ASSERT_EQ(writeRegistryDword(key.handle(), key.value("dword"), 2), S_OK);
  EXPECT_EQ(readRegistryInt(key.handle(), "dword", &number, 7), S_OK);
  EXPECT_EQ(number, 2u);
  // Cleared so that the 2 from the previous read cannot satisfy the next check.
  number = 0;
  EXPECT_EQ(readRegistryDword(key.handle(), "dword", &number, 7), S_OK);
  EXPECT_EQ(number, 2u);
  ASSERT_EQ(writeRegistryInt(key.handle(), key.value("int"), 0xFFFFFFFF), S_OK);
  EXPECT_EQ(readRegistryDword(key.handle(), "int", &number, 7), S_OK);
  EXPECT_EQ(number, 0xFFFFFFFFu);

  GUID guid = {};
  ASSERT_EQ(writeRegistryGuid(key.handle(), key.value("guid"), directDraw7), S_OK);
  EXPECT_EQ(readRegistryGuid(key.handle(), "guid", &guid, otherGuid), S_OK);
  EXPECT_TRUE(sameGuid(guid, directDraw7));
}

TEST_F(RegistryValues, MissingValuesYieldTheDefaults) {
  // Each destination starts with something other than its default, so a read that wrote nothing
  // would be noticed.
  char text[16] = "stale";
  EXPECT_EQ(readRegistryString(key.handle(), "missing", text, sizeof(text), "default"), S_OK);
  EXPECT_STREQ(text, "default");
  DWORD number = 1;
  EXPECT_EQ(readRegistryInt(key.handle(), "missing", &number, 7), S_OK);
  EXPECT_EQ(number, 7u);
  number = 1;
  EXPECT_EQ(readRegistryDword(key.handle(), "missing", &number, 8), S_OK);
  EXPECT_EQ(number, 8u);
  GUID guid = directDraw7;
  EXPECT_EQ(readRegistryGuid(key.handle(), "missing", &guid, otherGuid), S_OK);
  EXPECT_TRUE(sameGuid(guid, otherGuid));
}

// "abcd" takes five bytes with its terminator.
TEST_F(RegistryValues, TextIsReadOnlyWhenItFitsTheCapacity) {
  ASSERT_EQ(writeRegistryString(key.handle(), key.value("text"), "abcd"), S_OK);
  struct Case {
    DWORD capacity;
    const char* defaultText;
    std::string destination;  // all eight bytes, prefilled with '#'
  } cases[] = {
      {8, "xy", std::string("abcd\0###", 8)},       // room to spare
      {5, "xy", std::string("abcd\0###", 8)},       // exactly the capacity
      {4, "xy", std::string("xy\0#####", 8)},       // one byte short: the default
      {4, "default", std::string("def\0####", 8)},  // the default is cut to the capacity
      {1, "default", std::string("\0#######", 8)},
  };
  for (const Case& c : cases) {
    char destination[8];
    std::memset(destination, '#', sizeof(destination));
    EXPECT_EQ(readRegistryString(key.handle(), "text", destination, c.capacity, c.defaultText), S_OK);
    // What lies past the capacity is never touched; within it only the text and its zero count.
    const std::string read(destination, sizeof(destination));
    // The expected text ends at its first zero. For "xy" at capacity 4, used is 3: bytes 0 to 2
    // and those from 4 on are compared, while byte 3 may hold anything.
    const size_t used = std::strlen(c.destination.c_str()) + 1;
    EXPECT_EQ(read.substr(0, used), c.destination.substr(0, used)) << c.capacity << " " << c.defaultText;
    EXPECT_EQ(read.substr(c.capacity), c.destination.substr(c.capacity)) << c.capacity << " " << c.defaultText;
  }
}

// The stored type is not looked at: data that fits is taken byte for byte, larger data is not.
TEST_F(RegistryValues, DataOfAnotherTypeIsTakenWhenItFits) {
  key.store("short", REG_BINARY, {0x34, 0x12});
  DWORD number = 0xAAAAAAAA;
  EXPECT_EQ(readRegistryInt(key.handle(), "short", &number, 7), S_OK);
  // The two stored bytes, 34 12, replace only the low half; the high half keeps its prefilled
  // 0xAAAA.
  EXPECT_EQ(number, 0xAAAA1234u);

  key.store("text", REG_SZ, bytes(std::string("abc", 4)));
  number = 0;
  EXPECT_EQ(readRegistryDword(key.handle(), "text", &number, 7), S_OK);
  // The letters 61, 62 and 63 fill the number from its lowest byte, and the text's terminator
  // becomes the zero top byte.
  EXPECT_EQ(number, 0x00636261u);

  // Seventeen bytes are one more than a GUID holds, so the read yields the default and not the
  // first sixteen.
  key.store("long", REG_BINARY, std::vector<BYTE>(17, 0x55));
  GUID guid = {};
  EXPECT_EQ(readRegistryGuid(key.handle(), "long", &guid, otherGuid), S_OK);
  EXPECT_TRUE(sameGuid(guid, otherGuid));
}

TEST_F(RegistryValues, RefusedWritesAreEFailAndStoreNothing) {
  // A second handle on the same path, opened for reading only, makes the writes fail while the
  // fixture's key can still inspect the store.
  TestRegistryKey readOnly("Util\\Values", KEY_READ);
  ASSERT_TRUE(readOnly.opened());
  const HKEY k = readOnly.handle();
  EXPECT_EQ(writeRegistryString(k, "refused", "text"), E_FAIL);
  EXPECT_EQ(writeRegistryInt(k, "refused", 1), E_FAIL);
  EXPECT_EQ(writeRegistryDword(k, "refused", 1), E_FAIL);
  EXPECT_EQ(writeRegistryGuid(k, "refused", directDraw7), E_FAIL);
  // Looked up once after all four attempts, which share one name, so a value left by whichever of
  // them would show.
  EXPECT_EQ(key.stored(key.value("refused")), StoredValue{});
}

}  // namespace
