// What one process writes, another reads: the values live in the store, not in the process.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "registry_values.h"
#include "test_registry_key.h"

namespace {

std::string outputOf(const char* command) {
  std::string output;
  FILE* pipe = popen(command, "r");
  if (pipe == nullptr) return output;
  char buffer[256];
  // Reads until the child closes its output. A failed popen gives empty text, which the caller's
  // comparison then reports.
  for (size_t read; (read = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0;) output.append(buffer, read);
  pclose(pipe);
  return output;
}

TEST(RegistryStore, SecondProcessReadsEveryKind) {
  TestRegistryKey key("Util\\Store");
  ASSERT_TRUE(key.opened());
  const GUID guid = {0x15E65EC0, 0x3B9C, 0x11D2, {0xB9, 0x2F, 0x00, 0x60, 0x97, 0x97, 0xEA, 0x5B}};
  ASSERT_EQ(writeRegistryString(key.handle(), key.value("text"), "from the first process"), S_OK);
  // Above the signed maximum of 2147483647, so a value treated as signed on the way would print as
  // negative.
  ASSERT_EQ(writeRegistryInt(key.handle(), key.value("int"), 4000000000u), S_OK);
  ASSERT_EQ(writeRegistryDword(key.handle(), key.value("dword"), 2), S_OK);
  ASSERT_EQ(writeRegistryGuid(key.handle(), key.value("guid"), guid), S_OK);

  // The written values all differ from the reader's defaults ("missing", 0 and the zero GUID), so
  // a read that fell back to its default cannot pass.
  EXPECT_EQ(outputOf(REGISTRY_READER),
            "text=from the first process\n"
            "int=4000000000\n"
            "dword=2\n"
            "guid={15E65EC0-3B9C-11D2-B92F-00609797EA5B}\n");
}

}  // namespace
