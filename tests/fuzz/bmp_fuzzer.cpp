// BMP decoding as the program meets it: LoadImageA of a file and of a bitmap resource. Whatever loads must be a bitmap whose first and last pixels can be read.
#include <cstdlib>
#include <vector>

#include "fuzz_input.h"
#include "testing/resources.h"
#include "win32.h"

namespace {

void readCorners(HBITMAP bitmap) {
  BITMAP shape = {};
  if (GetObjectA(bitmap, sizeof shape, &shape) != sizeof shape || shape.bmWidth <= 0 || shape.bmHeight <= 0) {
    std::abort();
  }
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  GetPixel(dc, 0, 0);
  GetPixel(dc, shape.bmWidth - 1, shape.bmHeight - 1);
  SelectObject(dc, previous);
  DeleteDC(dc);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const ScratchFile file(".bmp");
  if (file.write(data, size)) {
    if (HANDLE loaded = LoadImageA(nullptr, file.path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE)) {
      readCorners(static_cast<HBITMAP>(loaded));
      DeleteObject(loaded);
    }
  }
  // A resource is the file without its 14-byte file header.
  if (size > 14) {
    platform::testing::replaceResource(RT_BITMAP, "FUZZ", std::vector<BYTE>(data + 14, data + size));
    if (HANDLE loaded = LoadImageA(GetModuleHandleA(nullptr), "FUZZ", IMAGE_BITMAP, 0, 0, 0)) {
      readCorners(static_cast<HBITMAP>(loaded));
      DeleteObject(loaded);
    }
  }
  return 0;
}
