// The palette readers of the Screen: the colour table of a bitmap file and of a bitmap resource
// made into a DirectDraw palette.
#include <cstdlib>

#include <vector>

#include "fuzz_input.h"
#include "screen.h"
#include "testing/resources.h"

namespace {

// Opened once and kept for the process: the fuzzer ends it without unwinding.
Screen& openScreen() {
  static Screen* const screen = [] {
    WNDCLASSA description = {};
    description.lpfnWndProc = DefWindowProcA;
    description.hInstance = GetModuleHandleA(nullptr);
    description.lpszClassName = "QuorrelPaletteFuzzer";
    RegisterClassA(&description);
    HWND window = CreateWindowExA(0, description.lpszClassName, "palette fuzzer", WS_POPUP, 0, 0, 64, 48, nullptr,
                                  nullptr, description.hInstance, nullptr);
    Screen* opened = new Screen;
    if (opened->openWindowed(window, 64, 48) != S_OK) std::abort();
    return opened;
  }();
  return *screen;
}

void makePalette(Screen& screen, const char* name) {
  IDirectDrawPalette* palette = nullptr;
  if (SUCCEEDED(screen.makePaletteFromBitmap(&palette, name)) && palette != nullptr) {
    PALETTEENTRY entries[256];
    palette->GetEntries(0, 0, 256, entries);
    palette->Release();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const ScratchFile file(".bmp");
  Screen& screen = openScreen();
  if (file.write(data, size)) makePalette(screen, file.path.c_str());
  // A resource is the file without its 14-byte file header.
  if (size > 14) {
    platform::testing::replaceResource(RT_BITMAP, "FUZZ", std::vector<BYTE>(data + 14, data + size));
    makePalette(screen, "FUZZ");
  }
  return 0;
}
