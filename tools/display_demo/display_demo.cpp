// Opens the display as a DirectDraw program does, in each mode in turn, and moves coloured
// rectangles over a background: full-screen 800x600 at 16, 8 and 32 bits through a flip
// chain, then a 640x480 window through a clipper and a copy to the primary. Only the
// platform's own API is used, so the same source runs on Windows and on the host's layer.
//
// Command line: mode names (fullscreen16 fullscreen8 fullscreen32 windowed; default all of
// them) and frames=N, the frames shown in each mode (default 180). Escape ends it early.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "win32.h"

namespace {

struct Color {
  BYTE red, green, blue;
};

// The background first; 8-bit modes show these as palette entries 1, 2, ...
const Color colors[] = {{16, 24, 64}, {230, 60, 40}, {60, 200, 90}, {250, 210, 40}, {240, 240, 240}};
const int colorCount = sizeof colors / sizeof colors[0];

// WinMain hands bitsPerPixel to runFullScreen only, so the windowed entry leaves it 0 and takes
// the desktop's depth.
struct Mode {
  const char* name;
  bool windowed;
  DWORD bitsPerPixel;
};

const Mode modes[] = {
    {"fullscreen16", false, 16}, {"fullscreen8", false, 8}, {"fullscreen32", false, 32}, {"windowed", true, 0}};

// Set once WM_QUIT arrives and not cleared again, so it ends the current frame loop and also skips
// the modes still to come.
bool quitting = false;
bool minimized = false;

LRESULT CALLBACK demoWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
      // Escape takes the ordinary closing path: DefWindowProcA answers WM_CLOSE by destroying the
      // window, WM_DESTROY posts the quit message, and pumpMessages turns that into quitting.
      if (wParam == VK_ESCAPE) PostMessageA(window, WM_CLOSE, 0, 0);
      return 0;
    case WM_SIZE:
      // Any other size message, such as the one on restoring, clears the flag and lets
      // pumpMessages return to its caller.
      minimized = wParam == SIZE_MINIMIZED;
      break;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// Handles every waiting message; sleeps while the window is minimised.
void pumpMessages() {
  MSG message;
  for (;;) {
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      // PeekMessageA reports WM_QUIT like any other message, unlike GetMessageA, whose result
      // would end the loop, so it has to be looked for here.
      if (message.message == WM_QUIT) quitting = true;
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
    if (quitting || !minimized) return;
    // Blocks until something new arrives, then drains the queue again. Without it the outer loop
    // would spin for as long as the window is minimised.
    WaitMessage();
  }
}

// The position of the lowest set bit, 11 for 0xF800. An empty mask gives 0; without the test on
// mask the loop would not end for it.
DWORD lowestBit(DWORD mask) {
  DWORD shift = 0;
  while (mask && !(mask & 1)) {
    mask >>= 1;
    ++shift;
  }
  return shift;
}

// Keeps the channel's top bits, as many as the mask holds, and moves them into place. Red 230 with
// mask 0xF800: shift 11, 5 bits, 230 >> 3 = 28, 28 << 11 = 0xE000. The mask must be one run of at
// most eight bits, because the channel is shifted by 8 - bits.
DWORD scaled(BYTE channel, DWORD mask) {
  const DWORD shift = lowestBit(mask);
  DWORD bits = 0;
  for (DWORD rest = mask >> shift; rest & 1; rest >>= 1) ++bits;
  return (static_cast<DWORD>(channel) >> (8 - bits)) << shift & mask;
}

// The surface's own pixel value for colour `index`.
DWORD pixelValue(const DDPIXELFORMAT& format, int index) {
  // Must agree with makePalette, which puts colour i in entry i + 1.
  if (format.dwFlags & DDPF_PALETTEINDEXED8) return static_cast<DWORD>(index + 1);
  const Color& color = colors[index];
  return scaled(color.red, format.dwRBitMask) | scaled(color.green, format.dwGBitMask) |
         scaled(color.blue, format.dwBBitMask);
}

// A null area fills the whole surface. The value must already be in the surface's own pixel
// format, as pixelValue returns it, since a colour fill writes it unconverted.
HRESULT fill(IDirectDrawSurface7* surface, RECT* area, DWORD value) {
  DDBLTFX effects;
  std::memset(&effects, 0, sizeof effects);
  effects.dwSize = sizeof effects;
  effects.dwFillColor = value;
  return surface->Blt(area, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &effects);
}

// One frame: the background and a rectangle of each colour, each on its own path.
void drawFrame(IDirectDrawSurface7* surface, int frame) {
  DDSURFACEDESC2 desc;
  std::memset(&desc, 0, sizeof desc);
  desc.dwSize = sizeof desc;
  // Size and pixel format are asked of the surface itself, so the same drawing serves every mode
  // and depth.
  if (FAILED(surface->GetSurfaceDesc(&desc))) return;
  const LONG width = static_cast<LONG>(desc.dwWidth);
  const LONG height = static_cast<LONG>(desc.dwHeight);
  fill(surface, nullptr, pixelValue(desc.ddpfPixelFormat, 0));
  for (int i = 1; i < colorCount; ++i) {
    const LONG size = height / 6;
    const LONG travelX = width - size;
    const LONG travelY = height - size;
    // Bounce to and fro along both axes, each rectangle at its own speed.
    LONG x = (frame * (3 + 2 * i)) % (2 * travelX);
    LONG y = (frame * (2 + i) + 40 * i) % (2 * travelY);
    // The remainder runs over a there-and-back distance, and its second half is mirrored. At
    // 800x600 the size is 100 and travelX 700; rectangle 1 at frame 150 has x = 750, which becomes
    // 650. Both coordinates thus stay within 0 and their travel, and the rectangle within the
    // surface.
    if (x > travelX) x = 2 * travelX - x;
    if (y > travelY) y = 2 * travelY - y;
    RECT area = {x, y, x + size, y + size};
    fill(surface, &area, pixelValue(desc.ddpfPixelFormat, i));
  }
}

IDirectDrawPalette* makePalette(IDirectDraw7* directDraw) {
  PALETTEENTRY entries[256];
  std::memset(entries, 0, sizeof entries);
  for (int i = 0; i < colorCount; ++i) entries[i + 1] = {colors[i].red, colors[i].green, colors[i].blue, 0};
  IDirectDrawPalette* palette = nullptr;
  // DDPCAPS_ALLOW256 lets all 256 entries be defined, including the first and last. The caller
  // owns the palette returned and must release it.
  if (FAILED(directDraw->CreatePalette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, entries, &palette, nullptr))) return nullptr;
  return palette;
}

// Returns whether the mode could be opened; being ended early by the user still counts as success.
// Each pointer starts null, so a failure at any step falls through to the same cleanup.
bool runFullScreen(HWND window, DWORD bitsPerPixel, int frames) {
  IDirectDraw7* directDraw = nullptr;
  HRESULT created = DirectDrawCreateEx(nullptr, reinterpret_cast<void**>(&directDraw), IID_IDirectDraw7, nullptr);
  if (FAILED(created)) return false;
  IDirectDrawSurface7* front = nullptr;
  IDirectDrawSurface7* back = nullptr;
  IDirectDrawPalette* palette = nullptr;
  bool opened = false;
  // The order matters: exclusive full-screen access comes first, since both the mode change and
  // the flip chain depend on it.
  if (SUCCEEDED(directDraw->SetCooperativeLevel(window, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN)) &&
      SUCCEEDED(directDraw->SetDisplayMode(800, 600, bitsPerPixel, 0, 0))) {
    DDSURFACEDESC2 desc;
    std::memset(&desc, 0, sizeof desc);
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    desc.dwBackBufferCount = 1;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
    DDSCAPS2 caps;
    std::memset(&caps, 0, sizeof caps);
    caps.dwCaps = DDSCAPS_BACKBUFFER;
    opened = SUCCEEDED(directDraw->CreateSurface(&desc, &front, nullptr)) &&
             SUCCEEDED(front->GetAttachedSurface(&caps, &back));
  }
  // Pixels in this mode are only indices, so the palette has to be on the primary before the first
  // frame. Failing to attach it counts as failing to open.
  if (opened && bitsPerPixel == 8) {
    palette = makePalette(directDraw);
    opened = palette && SUCCEEDED(front->SetPalette(palette));
  }
  for (int frame = 0; opened && frame < frames && !quitting; ++frame) {
    pumpMessages();
    drawFrame(back, frame);
    // Flip exchanges the memory behind the two surfaces, so back remains the one to draw on. A
    // lost surface costs just this frame: Restore on the front brings back the whole chain, and
    // the next drawFrame repaints everything.
    if (front->Flip(nullptr, DDFLIP_WAIT) == DDERR_SURFACELOST) front->Restore();
  }
  if (palette) palette->Release();
  if (back) back->Release();
  if (front) front->Release();
  // Gives up exclusive access so that the same window can serve the next mode, which creates a
  // DirectDraw object of its own.
  directDraw->SetCooperativeLevel(window, DDSCL_NORMAL);
  directDraw->Release();
  return opened;
}

// A captioned window of the client size, as a windowed DirectDraw program makes it.
void makeWindowed(HWND window, LONG width, LONG height) {
  SetWindowLongA(window, GWL_STYLE, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  RECT outer = {0, 0, width, height};
  // Grows the rectangle outwards from the client area, so left and top can become negative; the
  // outer size is therefore the difference of the edges.
  AdjustWindowRectEx(&outer, WS_OVERLAPPEDWINDOW, FALSE, 0);
  SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(window, SW_SHOWNORMAL);
}

bool runWindowed(HWND window, int frames) {
  IDirectDraw7* directDraw = nullptr;
  HRESULT created = DirectDrawCreateEx(nullptr, reinterpret_cast<void**>(&directDraw), IID_IDirectDraw7, nullptr);
  if (FAILED(created)) return false;
  IDirectDrawSurface7* front = nullptr;
  IDirectDrawSurface7* back = nullptr;
  IDirectDrawClipper* clipper = nullptr;
  bool opened = SUCCEEDED(directDraw->SetCooperativeLevel(window, DDSCL_NORMAL));
  if (opened) {
    makeWindowed(window, 640, 480);
    DDSURFACEDESC2 desc;
    std::memset(&desc, 0, sizeof desc);
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    opened = SUCCEEDED(directDraw->CreateSurface(&desc, &front, nullptr));
    // The description is reused for the second surface. The primary takes its size from the
    // desktop, while an off-screen surface must be given one.
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    desc.dwWidth = 640;
    desc.dwHeight = 480;
    // The clipper follows the window's visible area, which keeps the copy to the primary from
    // painting over other windows in front.
    opened = opened && SUCCEEDED(directDraw->CreateSurface(&desc, &back, nullptr)) &&
             SUCCEEDED(directDraw->CreateClipper(0, &clipper, nullptr)) && SUCCEEDED(clipper->SetHWnd(0, window)) &&
             SUCCEEDED(front->SetClipper(clipper));
  }
  for (int frame = 0; opened && frame < frames && !quitting; ++frame) {
    pumpMessages();
    drawFrame(back, frame);
    RECT client;
    GetClientRect(window, &client);
    POINT topLeft = {0, 0};
    ClientToScreen(window, &topLeft);
    // The primary covers the screen, so the target is in screen coordinates: a 640x480 client area
    // at (100, 150) gives {100, 150, 740, 630}. It is worked out anew each frame because the
    // window may move, and Blt stretches the picture if the client size has changed.
    RECT target = {topLeft.x, topLeft.y, topLeft.x + client.right, topLeft.y + client.bottom};
    if (front->Blt(&target, back, nullptr, DDBLT_WAIT, nullptr) == DDERR_SURFACELOST) front->Restore();
  }
  if (clipper) clipper->Release();
  if (back) back->Release();
  if (front) front->Release();
  directDraw->Release();
  return opened;
}

}  // namespace

// Returns the number of modes that could not be opened, or 1 if the window could not be made.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int showCommand) {
  std::vector<const Mode*> chosen;
  int frames = 180;
  std::string words = commandLine;
  for (size_t start = 0; start < words.size();) {
    size_t end = words.find(' ', start);
    if (end == std::string::npos) end = words.size();
    const std::string word = words.substr(start, end - start);
    // Steps over the space; two in a row yield an empty word, which matches nothing.
    start = end + 1;
    // Text that is no number gives 0 frames: each mode is then opened and closed without drawing.
    if (word.rfind("frames=", 0) == 0) frames = std::atoi(word.c_str() + 7);
    for (const Mode& mode : modes) {
      // Modes run in the order typed, and a name given twice runs twice.
      if (word == mode.name) chosen.push_back(&mode);
    }
  }
  if (chosen.empty()) {
    for (const Mode& mode : modes) chosen.push_back(&mode);
  }

  WNDCLASSA windowClass;
  std::memset(&windowClass, 0, sizeof windowClass);
  windowClass.lpfnWndProc = demoWindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  windowClass.lpszClassName = "DisplayDemo";
  if (!RegisterClassA(&windowClass)) return 1;
  HWND window = CreateWindowExA(0, "DisplayDemo", "Display demo", WS_POPUP, 0, 0, CW_USEDEFAULT, CW_USEDEFAULT, nullptr,
                                nullptr, instance, nullptr);
  if (!window) return 1;
  ShowWindow(window, showCommand);
  UpdateWindow(window);

  int failed = 0;
  for (const Mode* mode : chosen) {
    if (quitting) break;
    bool shown = mode->windowed ? runWindowed(window, frames) : runFullScreen(window, mode->bitsPerPixel, frames);
    if (!shown) {
      MessageBoxA(window, (std::string("Cannot open the display as ") + mode->name).c_str(), "Display demo", MB_OK);
      ++failed;
    }
  }
  // After Escape the window is already destroyed.
  if (IsWindow(window)) DestroyWindow(window);
  return failed;
}
