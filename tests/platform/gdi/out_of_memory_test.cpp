// GDI calls that need more memory than there is answer null and throw nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>

#include "address_space_cap.h"
#include "scratch_folder.h"
#include "win32.h"

namespace {

const uint64_t room = 32 * mebibyte;

TEST(OutOfMemory, EachCallAnswersNull) {
  if (underAddressSanitizer()) GTEST_SKIP() << "AddressSanitizer needs more address space than a cap leaves";
  ScratchFolder folder;
  // Reading it whole does not fit in the room a cap leaves; it takes no disk.
  std::ofstream("huge.bmp").close();
  ASSERT_EQ(truncate("huge.bmp", static_cast<off_t>(64 * mebibyte)), 0);

  struct Case {
    const char* call;
    std::function<HANDLE()> run;
    bool setsLastError;  // a bitmap without room for its pixels is refused before anything throws
  };
  const Case cases[] = {
      {"LoadImageA",
       [] { return LoadImageA(nullptr, "huge.bmp", IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE); }, true},
      {"CreateDIBSection",
       [] {
         BITMAPINFO info = {};
         info.bmiHeader = {sizeof(BITMAPINFOHEADER), 4096, -4096, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
         void* bits = nullptr;
         return static_cast<HANDLE>(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    SetLastError(ERROR_SUCCESS);
    HANDLE answer = nullptr;
    {
      AddressSpaceCap cap(room);
      EXPECT_NO_THROW(answer = c.run());
    }
    EXPECT_EQ(answer, nullptr);
    if (c.setsLastError) EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
  }
}

}  // namespace
