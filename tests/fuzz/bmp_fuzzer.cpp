// BMP decoding as the program meets it: LoadImageA of a file and of a bitmap resource.
// Whatever loads must be a bitmap whose first and last pixels can be read.
#include <cstdlib>
#include <vector>

#include "fuzz_input.h"
#include "testing/resources.h"
#include "win32.h"

namespace {

// Loads the bitmap and reads its first and last pixels, which must exist if it loaded.
void loadAndReadCorners(HINSTANCE instance, const char* name, UINT flags) {
  HANDLE loaded = LoadImageA(instance, name, IMAGE_BITMAP, 0, 0, flags);
  if (loaded == nullptr) return;
  BITMAP shape = {};
  if (GetObjectA(loaded, sizeof shape, &shape) != sizeof shape || shape.bmWidth <= 0 || shape.bmHeight <= 0) {
    std::abort();
  }
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, loaded);
  GetPixel(dc, 0, 0);
  GetPixel(dc, shape.bmWidth - 1, shape.bmHeight - 1);
  SelectObject(dc, previous);
  DeleteDC(dc);
  DeleteObject(loaded);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const ScratchFile file(".bmp");
  if (file.write(data, size)) loadAndReadCorners(nullptr, file.path.c_str(), LR_LOADFROMFILE);
  // A resource is the file without its 14-byte file header.
  if (size > 14) {
    platform::testing::replaceResource(RT_BITMAP, "FUZZ", std::vector<BYTE>(data + 14, data + size));
    loadAndReadCorners(GetModuleHandleA(nullptr), "FUZZ", 0);
  }
  return 0;
}
