// The palette reader of the Screen: a bitmap file's colour table made into a DirectDraw palette.
#include <cstdlib>

#include "fuzz_input.h"
#include "screen.h"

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const ScratchFile file(".bmp");
  Screen& screen = openScreen();
  if (!file.write(data, size)) return 0;
  IDirectDrawPalette* palette = nullptr;
  if (SUCCEEDED(screen.makePaletteFromBitmap(&palette, file.path.c_str())) && palette != nullptr) {
    PALETTEENTRY entries[256];
    palette->GetEntries(0, 0, 256, entries);
    palette->Release();
  }
  return 0;
}
