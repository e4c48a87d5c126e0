// The store shared between processes: what one writes the other reads, writers at the same
// time lose nothing, and a writer killed at any moment leaves a whole file.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <string>
#include <thread>

#include "child_process.h"
#include "registry_scratch.h"
#include "testing/debug_output.h"
#include "win32.h"

namespace {

// Shares one registry store between this process and helper processes, and checks what each side
// sees of the other's writes. Every test makes its RegistryScratch first, because helpers take the
// store's folder from the environment they inherit when started. A helper started in the
// background has to be waited for, which also yields its exit code; runHelper does both and
// returns the output as well. Keys opened here stay open while helpers write, so later queries
// must see changes made outside this process.
const char testKey[] = "Software\\QuorrelTests";

HKEY createTestKey() {
  HKEY key = nullptr;
  EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, testKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  return key;
}

TEST(RegistryProcesses, ValuesRoundTripBetweenTwoProcesses) {
  RegistryScratch scratch;
  const HKEY key = createTestKey();
  const DWORD count = 2;
  ASSERT_EQ(RegSetValueExA(key, "Count", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&count), 4), ERROR_SUCCESS);
  // The helper asks in lower case, so the match ignores case. It prints the type, 4 for REG_DWORD,
  // and the bytes of 2 with the lowest first.
  EXPECT_EQ(runHelper({"get", testKey, "count"}).output, "4:02000000\n");

  // Type 1 is REG_SZ, and the bytes 68 69 00 are "hi" with its terminator.
  ASSERT_EQ(runHelper({"set", testKey, "From child", "1", "686900"}).exitCode, 0);
  char text[8] = {};
  DWORD size = sizeof text;
  DWORD type = 0;
  EXPECT_EQ(RegQueryValueExA(key, "From child", nullptr, &type, reinterpret_cast<BYTE*>(text), &size), ERROR_SUCCESS);
  EXPECT_EQ(type, DWORD{REG_SZ});
  EXPECT_STREQ(text, "hi");
  RegCloseKey(key);
}

TEST(RegistryProcesses, WritersAtTheSameTimeLoseNothing) {
  RegistryScratch scratch;
  constexpr int valuesEach = 40;
  // Both helpers start before either is waited for, so that their writes can overlap.
  const pid_t first = startHelper({"fill", testKey, "First", std::to_string(valuesEach)});
  const pid_t second = startHelper({"fill", testKey, "Second", std::to_string(valuesEach)});
  ASSERT_EQ(waitForHelper(first), 0);
  ASSERT_EQ(waitForHelper(second), 0);

  HKEY key = nullptr;
  // This process never creates the key, so opening it already relies on what the helpers stored.
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, testKey, 0, KEY_READ, &key), ERROR_SUCCESS);
  for (const char* prefix : {"First", "Second"}) {
    for (int i = 0; i < valuesEach; ++i) {
      DWORD value = 0;
      DWORD size = sizeof value;
      const std::string name = prefix + std::to_string(i);
      EXPECT_EQ(RegQueryValueExA(key, name.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size),
                ERROR_SUCCESS)
          << name;
      EXPECT_EQ(value, DWORD(i)) << name;
    }
  }
  RegCloseKey(key);
}

TEST(RegistryProcesses, AWriterKilledMidWriteLeavesTheOldOrTheNewValueWhole) {
  RegistryScratch scratch;
  constexpr size_t valueSize = 200000;
  const HKEY key = createTestKey();
  const std::vector<BYTE> initial(valueSize, 'A');
  ASSERT_EQ(RegSetValueExA(key, "Big", 0, REG_BINARY, initial.data(), valueSize), ERROR_SUCCESS);

  for (int round = 0; round < 25; ++round) {
    SCOPED_TRACE(round);
    const pid_t writer = startHelper({"churn", testKey, "Big", std::to_string(valueSize)});
    // The delay grows from 5 to 77 milliseconds over the 25 rounds, so the kill lands at different
    // moments of a write.
    std::this_thread::sleep_for(std::chrono::milliseconds(5 + round * 3));
    kill(writer, SIGKILL);
    // 128 + 9 = 137 stands for death by SIGKILL, so a helper that ended early by itself fails the
    // round.
    ASSERT_EQ(waitForHelper(writer), 128 + SIGKILL);

    const auto capture = platform::testing::captureDebugOutput();
    // The spare byte lets a value one byte too long be read and then caught by the size check.
    std::vector<BYTE> data(valueSize + 1);
    DWORD size = static_cast<DWORD>(data.size());
    ASSERT_EQ(RegQueryValueExA(key, "Big", nullptr, nullptr, data.data(), &size), ERROR_SUCCESS);
    ASSERT_EQ(size, valueSize);
    data.resize(size);
    // An earlier round may have left either letter, so both are accepted; a mixture of the two is
    // not.
    EXPECT_TRUE(data == std::vector<BYTE>(valueSize, 'A') || data == std::vector<BYTE>(valueSize, 'B'));
    EXPECT_EQ(capture.text(), "");
  }
  RegCloseKey(key);
}

}  // namespace
