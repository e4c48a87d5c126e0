// Services that need more memory than there is answer their own failure and throw nothing;
// what they would have changed stays as it was.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "address_space_cap.h"
#include "registry_scratch.h"
#include "testing/debug_output.h"
#include "win32.h"

namespace {

// Copying it, let alone decoding it, does not fit in the room a cap leaves.
const size_t hugeLength = 64 * mebibyte;
// Half of hugeLength, so one copy of either huge string already exceeds it, while the small
// allocations a call needs to report its failure can still fit.
const uint64_t room = 32 * mebibyte;

class OutOfMemory : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip here leaves key null and the test body unrun, but TearDown still runs, which is why
    // it tests key before closing it.
    if (underAddressSanitizer()) GTEST_SKIP() << "AddressSanitizer needs more address space than a cap leaves";
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\QuorrelTests", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
  }
  void TearDown() override {
    if (key != nullptr) RegCloseKey(key);
  }

  // As a member it is built before SetUp, so the key made there lands in the temporary folder, and
  // it goes only after TearDown has closed that key.
  RegistryScratch store;
  HKEY key = nullptr;
  // Built with the fixture, before any cap exists, so what runs short under the cap is the memory
  // the call itself asks for.
  const std::string huge = std::string(hugeLength, 'a');
  // Half the length in units of two bytes: 33554432 units take the same 64 MiB as the narrow
  // string.
  const std::u16string hugeWide = std::u16string(hugeLength / 2, u'a');
};

struct Case {
  const char* call;
  // The texts come by reference, since a copy made on the way in would itself fail under the cap.
  // One wide signed result type lets counts, BOOLs, registry statuses and the -1 of answerOf be
  // compared alike.
  std::function<int64_t(const std::string& huge, const std::u16string& hugeWide, HKEY key)> run;
  int64_t failure;
  bool setsLastError;  // registry calls answer the error itself
};

// Turns a handle into a number that fits Case::failure: -1 for INVALID_HANDLE_VALUE, 0 for any
// other handle.
int64_t answerOf(HANDLE handle) { return handle == INVALID_HANDLE_VALUE ? -1 : 0; }

TEST_F(OutOfMemory, EachCallAnswersItsFailure) {
  char formatted[1024];
  const Case cases[] = {
      {"MultiByteToWideChar",
       [](auto& text, auto&, HKEY) {
         // With no output buffer and size 0 the call only measures, so the failure comes from its
         // own working memory and not from a buffer too small.
         return MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
       },
       0, true},
      {"WideCharToMultiByte",
       [](auto&, auto& wide, HKEY) {
         return WideCharToMultiByte(CP_UTF8, 0, reinterpret_cast<LPCWSTR>(wide.data()), static_cast<int>(wide.size()),
                                    nullptr, 0, nullptr, nullptr);
       },
       0, true},
      {"wsprintfA", [&](auto&, auto& wide, HKEY) { return wsprintfA(formatted, "%ls", wide.c_str()); }, 0, true},
      {"CreateFileA",
       [](auto& text, auto&, HKEY) {
         return answerOf(CreateFileA(text.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
       },
       -1, true},
      {"GetFullPathNameA", [](auto& text, auto&, HKEY) { return GetFullPathNameA(text.c_str(), 0, nullptr, nullptr); },
       0, true},
      {"SetCurrentDirectoryA", [](auto& text, auto&, HKEY) { return SetCurrentDirectoryA(text.c_str()); }, FALSE, true},
      {"FindResourceA",
       [](auto& text, auto&, HKEY) {
         return FindResourceA(GetModuleHandleA(nullptr), text.c_str(), RT_RCDATA) == nullptr ? 0 : 1;
       },
       0, true},
      {"RegOpenKeyExA",
       [](auto& text, auto&, HKEY key) {
         HKEY opened;
         return RegOpenKeyExA(key, text.c_str(), 0, KEY_READ, &opened);
       },
       ERROR_NOT_ENOUGH_MEMORY, false},
      {"RegCreateKeyExA",
       [](auto& text, auto&, HKEY key) {
         HKEY created;
         return RegCreateKeyExA(key, text.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &created, nullptr);
       },
       ERROR_NOT_ENOUGH_MEMORY, false},
      {"RegSetValueExA",
       [](auto& text, auto&, HKEY key) {
         return RegSetValueExA(key, "huge", 0, REG_BINARY, reinterpret_cast<const BYTE*>(text.data()),
                               static_cast<DWORD>(text.size()));
       },
       ERROR_NOT_ENOUGH_MEMORY, false},
      {"RegQueryValueExA",
       [](auto& text, auto&, HKEY key) { return RegQueryValueExA(key, text.c_str(), nullptr, nullptr, nullptr, nullptr); },
       ERROR_NOT_ENOUGH_MEMORY, false},
      {"RegDeleteValueA", [](auto& text, auto&, HKEY key) { return RegDeleteValueA(key, text.c_str()); },
       ERROR_NOT_ENOUGH_MEMORY, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    // Clears the error left by the case before; otherwise its ERROR_NOT_ENOUGH_MEMORY could make a
    // call pass that sets none.
    SetLastError(ERROR_SUCCESS);
    int64_t answer = 0;
    {
      // The cap covers the call alone. It is lifted at the end of this block, before the checks
      // below, whose messages need memory too.
      AddressSpaceCap cap(room);
      EXPECT_NO_THROW(answer = c.run(huge, hugeWide, key));
    }
    EXPECT_EQ(answer, c.failure);
    if (c.setsLastError) { EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY)); }
  }
  // Nothing was stored, and the store still answers.
  EXPECT_EQ(RegQueryValueExA(key, "huge", nullptr, nullptr, nullptr, nullptr), ERROR_FILE_NOT_FOUND);
  const BYTE small[] = {1, 2, 3};
  EXPECT_EQ(RegSetValueExA(key, "small", 0, REG_BINARY, small, sizeof small), ERROR_SUCCESS);
}

// Debug text has no failure to answer: what cannot be kept is lost.
TEST_F(OutOfMemory, DebugTextThatFindsNoMemoryIsLost) {
  platform::testing::DebugOutputCapture capture;
  {
    AddressSpaceCap cap(room);
    EXPECT_NO_THROW(OutputDebugStringA(huge.c_str()));
  }
  // Sent once the cap is gone. Finding exactly this text shows both that no piece of the huge one
  // was kept and that later output still arrives.
  OutputDebugStringA("after");
  EXPECT_EQ(capture.text(), "after");
}

}  // namespace
