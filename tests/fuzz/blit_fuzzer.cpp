// Blt, BltFast and colour fills against a plain per-pixel rule. The input chooses a pixel format,
// three surfaces (size, memory of their own or lent by the program at any pitch and alignment,
// a source key, a clipper), their pixels, and a run of blits with rectangles inside, outside,
// huge or inverted; every answer and, at checks and at the end, every pixel must be the rule's.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "win32.h"

namespace {

// The input's bytes, then zeros.
class Bytes {
 public:
  Bytes(const uint8_t* data, size_t size) : data(data), size(size) {}
  // Past the end it returns 0 rather than failing, so an input of any length decodes to a complete
  // set of choices.
  uint32_t byte() { return used < size ? data[used++] : 0; }
  uint32_t word() { return byte() | byte() << 8 | byte() << 16 | byte() << 24; }
  // Draws a single byte, so the result stays under 256 however large the count is. The count must
  // not be 0.
  uint32_t below(uint32_t count) { return byte() % count; }
  // chance(3) holds when the byte modulo 8 is 0, 1 or 2. Once the input has run out the byte is 0,
  // so any chance above 0 is taken.
  bool chance(uint32_t inEight) { return below(8) < inEight; }
  bool left() const { return used < size; }

 private:
  const uint8_t* data;
  size_t size;
  size_t used = 0;
};

// The fields are copied straight into a DDPIXELFORMAT when a surface is made.
struct FormatChoice {
  DWORD flags;
  DWORD bits;
  DWORD red, green, blue, alpha;
};

// Model::format is an index into this table. The draws of below(4) that choose a format must be
// kept in step with its length.
const FormatChoice formats[] = {
    {DDPF_RGB | DDPF_PALETTEINDEXED8, 8, 0, 0, 0, 0},
    {DDPF_RGB, 16, 0xF800, 0x07E0, 0x001F, 0},
    {DDPF_RGB, 32, 0xFF0000, 0x00FF00, 0x0000FF, 0},
    {DDPF_RGB | DDPF_ALPHAPIXELS, 32, 0xFF0000, 0x00FF00, 0x0000FF, 0xFF000000},
};

// What the rule knows of a surface: its raw pixels and what was set on it.
struct Model {
  // Holds the reference CreateSurface gave; it is released at the end of the input.
  IDirectDrawSurface7* surface = nullptr;
  int format = 0;
  LONG width = 0, height = 0;
  // Row by row without padding, one element per pixel, with narrow pixels in the low bits.
  std::vector<uint32_t> pixels;
  std::optional<DDCOLORKEY> key;
  int clipper = -1;  // which of the session's, if one is attached
  // Lent memory: the program's own bytes, kept alive here.
  std::vector<uint8_t> lent;

  int bytes() const { return static_cast<int>(formats[format].bits / 8); }
  // The bits a colour key compares: the channels, never the unused byte of X8R8G8B8.
  uint32_t keyedBits() const {
    const FormatChoice& choice = formats[format];
    // The palette format has no channel masks, so its 0xFF is given by hand. For 5-6-5 the masks
    // join to 0xFFFF, for X8R8G8B8 to 0xFFFFFF.
    return choice.bits == 8 ? 0xFFu : choice.red | choice.green | choice.blue | choice.alpha;
  }
  // Four bytes are a case of their own because shifting a 32-bit value by 32 is undefined. Two
  // bytes give (1 << 16) - 1 = 0xFFFF.
  uint32_t mask() const { return bytes() == 4 ? 0xFFFFFFFFu : (1u << (8 * bytes())) - 1; }
  // No bounds check: callers must have clipped x and y to the surface first.
  uint32_t& at(LONG x, LONG y) { return pixels[static_cast<size_t>(y) * width + x]; }
};

struct Session {
  IDirectDraw7* directDraw = nullptr;
  IDirectDrawClipper* clippers[4] = {};
  // In screen coordinates. The rule uses them directly as target pixel coordinates, entry i
  // belonging to clipper i.
  RECT clientAreas[4] = {};
};

// Kept for the process: the fuzzer ends it without unwinding.
Session& session() {
  // Runs on the first call only; later inputs share the same DirectDraw object, windows and
  // clippers.
  static Session* const opened = [] {
    auto* made = new Session;
    if (DirectDrawCreateEx(nullptr, reinterpret_cast<void**>(&made->directDraw), IID_IDirectDraw7, nullptr) != DD_OK)
      std::abort();
    WNDCLASSA description = {};
    description.lpfnWndProc = DefWindowProcA;
    description.hInstance = GetModuleHandleA(nullptr);
    description.lpszClassName = "QuorrelBlitFuzzer";
    RegisterClassA(&description);
    // The surfaces are at most 40 by 40, so these areas cut them differently: the second lies well
    // inside a large one, the third starts above and left of the origin, and the last misses any
    // surface no more than 30 pixels wide or high.
    const RECT placed[4] = {{0, 0, 32, 24}, {5, 3, 17, 9}, {-4, -2, 16, 38}, {30, 30, 38, 38}};
    HWND first = nullptr;
    for (int i = 0; i < 4; ++i) {
      const RECT& p = placed[i];
      HWND window = CreateWindowExA(0, description.lpszClassName, "blit fuzzer", WS_POPUP | WS_VISIBLE, p.left, p.top,
                                    p.right - p.left, p.bottom - p.top, nullptr, nullptr, description.hInstance,
                                    nullptr);
      if (!window || made->directDraw->CreateClipper(0, &made->clippers[i], nullptr) != DD_OK ||
          made->clippers[i]->SetHWnd(0, window) != DD_OK) {
        std::abort();
      }
      // The area is measured from the window itself, so the rule follows where the window really
      // is even if that differs from what was asked for.
      RECT client;
      GetClientRect(window, &client);
      POINT corners[2] = {{client.left, client.top}, {client.right, client.bottom}};
      ClientToScreen(window, &corners[0]);
      ClientToScreen(window, &corners[1]);
      made->clientAreas[i] = {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
      if (!first) first = window;
    }
    // The cooperative level has to be set before any surface can be created.
    if (made->directDraw->SetCooperativeLevel(first, DDSCL_NORMAL) != DD_OK) std::abort();
    return made;
  }();
  return *opened;
}

// Aborting is how a difference reaches the fuzzer, which treats it as a crash and keeps the input.
[[noreturn]] void mismatch() { std::abort(); }

void expectResult(HRESULT got, HRESULT expected) {
  if (got != expected) mismatch();
}

// Every pixel read back through a lock, or straight from the program's memory.
void comparePixels(Model& model) {
  DDSURFACEDESC2 locked = {};
  locked.dwSize = sizeof locked;
  if (model.surface->Lock(nullptr, &locked, DDLOCK_WAIT, nullptr) != DD_OK) mismatch();
  const auto* bits = static_cast<const uint8_t*>(locked.lpSurface);
  for (LONG y = 0; y < model.height; ++y) {
    for (LONG x = 0; x < model.width; ++x) {
      uint32_t pixel = 0;
      // The copy goes byte by byte because lent memory may start at any address. `pixel` begins at
      // 0, so narrow pixels compare equal to the model's values, and in X8R8G8B8 the unused byte
      // is compared as well.
      std::memcpy(&pixel, bits + static_cast<ptrdiff_t>(y) * locked.lPitch + x * model.bytes(), model.bytes());
      if (pixel != model.at(x, y)) mismatch();
    }
  }
  model.surface->Unlock(nullptr);
}

// Makes the surface and its model together, with the same pixels, key and clipper in both. The
// draws come in a fixed order, so adding one changes what every later byte of an existing input
// means.
bool makeSurface(Bytes& in, int format, Model& model) {
  const FormatChoice& choice = formats[format];
  model.format = format;
  // 1 to 40, never 0.
  model.width = 1 + static_cast<LONG>(in.below(40));
  model.height = 1 + static_cast<LONG>(in.below(40));
  DDSURFACEDESC2 description = {};
  description.dwSize = sizeof description;
  description.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
  description.dwWidth = static_cast<DWORD>(model.width);
  description.dwHeight = static_cast<DWORD>(model.height);
  description.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
  description.ddpfPixelFormat.dwSize = sizeof(DDPIXELFORMAT);
  description.ddpfPixelFormat.dwFlags = choice.flags;
  description.ddpfPixelFormat.dwRGBBitCount = choice.bits;
  description.ddpfPixelFormat.dwRBitMask = choice.red;
  description.ddpfPixelFormat.dwGBitMask = choice.green;
  description.ddpfPixelFormat.dwBBitMask = choice.blue;
  description.ddpfPixelFormat.dwRGBAlphaBitMask = choice.alpha;
  size_t offset = 0;
  LONG pitch = 0;
  // Three times in eight the memory is lent. A row of 5 pixels at 16 bits is 10 bytes, rounded up
  // to a pitch of 12, with 0, 4, 8 or 12 more on top.
  if (in.chance(3)) {
    // The pitch a multiple of four that holds a row; the memory at any byte.
    pitch = (model.width * model.bytes() + 3) / 4 * 4 + 4 * static_cast<LONG>(in.below(4));
    offset = in.below(4);
    // Sized before its address is taken. It must not be resized afterwards, because the surface
    // keeps pointing into it.
    model.lent.assign(offset + static_cast<size_t>(pitch) * model.height, 0);
    description.dwFlags |= DDSD_LPSURFACE | DDSD_PITCH;
    description.lPitch = pitch;
    description.lpSurface = model.lent.data() + offset;
  }
  // A refused surface ends this input quietly; it does not count as a mismatch.
  if (session().directDraw->CreateSurface(&description, &model.surface, nullptr) != DD_OK) return false;
  model.pixels.assign(static_cast<size_t>(model.width) * model.height, 0);
  // A few values, so that keys meet them.
  uint32_t palette[4] = {in.word() & model.mask(), in.word() & model.mask(), in.word() & model.mask(), 0};
  DDSURFACEDESC2 locked = {};
  locked.dwSize = sizeof locked;
  if (model.surface->Lock(nullptr, &locked, DDLOCK_WAIT, nullptr) != DD_OK) mismatch();
  auto* bits = static_cast<uint8_t*>(locked.lpSurface);
  for (LONG y = 0; y < model.height; ++y) {
    for (LONG x = 0; x < model.width; ++x) {
      uint32_t pixel = palette[in.below(4)];
      // The model and the surface receive the same value, which is the starting point for all
      // later comparisons.
      model.at(x, y) = pixel;
      std::memcpy(bits + static_cast<ptrdiff_t>(y) * locked.lPitch + x * model.bytes(), &pixel, model.bytes());
    }
  }
  model.surface->Unlock(nullptr);
  if (in.chance(5)) {
    DDCOLORKEY key = {palette[in.below(4)], 0};
    // A key of one value, drawn from the same four values as the pixels.
    key.dwColorSpaceHighValue = key.dwColorSpaceLowValue;
    expectResult(model.surface->SetColorKey(DDCKEY_SRCBLT, &key), DD_OK);
    model.key = key;
  }
  if (in.chance(2)) {
    model.clipper = static_cast<int>(in.below(4));
    expectResult(model.surface->SetClipper(session().clippers[model.clipper]), DD_OK);
  }
  return true;
}

LONG coordinate(Bytes& in, LONG extent) {
  // Half the draws fall in 0 to extent, the extent included because right and bottom edges are
  // exclusive. The others are any 32-bit value, one of the two extremes, 0 to 7 before the origin,
  // or 0 to 7 past the extent.
  switch (in.below(8)) {
    case 0:
      return static_cast<LONG>(in.word());
    case 1:
      return in.chance(4) ? INT32_MIN : INT32_MAX;
    case 2:
      return -static_cast<LONG>(in.below(8));
    case 3:
      return extent + static_cast<LONG>(in.below(8));
    default:
      return static_cast<LONG>(in.below(static_cast<uint32_t>(extent) + 1));
  }
}

// Null for the whole surface, or any rectangle: mostly inside, some outside, huge or inverted.
RECT* rectangle(Bytes& in, const Model& model, RECT& storage) {
  // The returned pointer is null or refers to the caller's storage, which must outlive its use.
  if (in.chance(2)) return nullptr;
  storage = {coordinate(in, model.width), coordinate(in, model.height), coordinate(in, model.width),
             coordinate(in, model.height)};
  // The chance comes first in the condition, so its byte is used up whether or not the edges are
  // inverted. Some inverted rectangles stay that way to exercise the refusals.
  if (in.chance(5) && storage.left > storage.right) std::swap(storage.left, storage.right);
  if (in.chance(5) && storage.top > storage.bottom) std::swap(storage.top, storage.bottom);
  return &storage;
}

bool isEmpty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

// An empty or inverted rectangle is never within, even when its edges are in range.
bool liesWithin(const RECT& r, const Model& model) {
  return !isEmpty(r) && r.left >= 0 && r.top >= 0 && r.right <= model.width && r.bottom <= model.height;
}

RECT meet(const RECT& a, const RECT& b) {
  RECT both{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  // Disjoint rectangles give all zeros, over which the pixel loops do nothing.
  return isEmpty(both) ? RECT{0, 0, 0, 0} : both;
}

bool shows(uint32_t pixel, const std::optional<DDCOLORKEY>& key, uint32_t bits) {
  // A key hides the values from low to high, both included: 0x10 to 0x12 hides 0x11 and shows
  // 0x13. If the high value wrapped round below the low one, every pixel shows.
  return !key || (pixel & bits) < (key->dwColorSpaceLowValue & bits) || (pixel & bits) > (key->dwColorSpaceHighValue & bits);
}

// Unkeyed copies convert between X8R8G8B8 and A8R8G8B8 (alpha made opaque), and from 8 bits
// through the source's palette: these surfaces have none, so every index is black.
bool convertsByRule(int from, int to) {
  bool bothThirtyTwo = formats[from].bits == 32 && formats[to].bits == 32;
  // So 8 bits convert to each of the others and the two 32-bit formats to each other, while 5-6-5
  // to 32 bits is refused, as is anything to 8 bits from another format.
  return from != to && (bothThirtyTwo || (formats[from].bits == 8 && formats[to].bits != 8));
}

uint32_t convertedByRule(uint32_t pixel, int from, int to) {
  if (from == to) return pixel;
  // Black is 0 in the formats without alpha and 0xFF000000 in A8R8G8B8.
  if (formats[from].bits == 8) return formats[to].alpha;
  return pixel | 0xFF000000u;
}

// Each target pixel of `clip` takes the source pixel under its centre, unless the key hides it.
void copyByRule(Model& target, const RECT& requested, const RECT& clip, const std::vector<uint32_t>& source,
                int sourceFormat, LONG sourceWidth, const RECT& from, const std::optional<DDCOLORKEY>& key) {
  // Needs a non-empty `requested` that contains `clip`, a `clip` inside the target and a `from`
  // inside the source. The scale comes from the whole requested rectangle, so clipping does not
  // shift the picture.
  const int64_t targetWidth = int64_t{requested.right} - requested.left;
  const int64_t targetHeight = int64_t{requested.bottom} - requested.top;
  const int64_t fromWidth = from.right - from.left, fromHeight = from.bottom - from.top;
  for (LONG y = clip.top; y < clip.bottom; ++y) {
    // Two source rows stretched over four: y = 0 to 3 give 2/8, 6/8, 10/8 and 14/8, so rows 0, 0,
    // 1, 1. Four rows shrunk to two give 4/4 and 12/4, so rows 1 and 3.
    LONG sy = from.top + static_cast<LONG>((2 * (int64_t{y} - requested.top) + 1) * fromHeight / (2 * targetHeight));
    for (LONG x = clip.left; x < clip.right; ++x) {
      LONG sx = from.left + static_cast<LONG>((2 * (int64_t{x} - requested.left) + 1) * fromWidth / (2 * targetWidth));
      uint32_t pixel = source[static_cast<size_t>(sy) * sourceWidth + sx];
      // The key is tested on the source value before conversion. Using the target's bits is right
      // because keyed copies are accepted only between equal formats.
      if (shows(pixel, key, target.keyedBits())) target.at(x, y) = convertedByRule(pixel, sourceFormat, target.format);
    }
  }
}

HRESULT bltByRule(Model& target, const RECT* destination, Model* source, const RECT* sourceRect, DWORD flags,
                  const DDBLTFX& effects) {
  // The order of the checks is part of the rule: a call can be wrong in several ways, and the
  // first check that fails decides the code expected. The model's pixels change only on the way to
  // DD_OK.
  const bool fill = flags & DDBLT_COLORFILL;
  if ((flags & (DDBLT_KEYSRC | DDBLT_KEYSRCOVERRIDE)) == (DDBLT_KEYSRC | DDBLT_KEYSRCOVERRIDE)) return DDERR_INVALIDPARAMS;
  if (!fill && !source) return DDERR_INVALIDPARAMS;
  std::optional<DDCOLORKEY> key;
  if (flags & DDBLT_KEYSRCOVERRIDE) {
    key = effects.ddckSrcColorkey;
  } else if (!fill && (flags & DDBLT_KEYSRC)) {
    key = source->key;
    // Asking for the source's key when it has none is an error here; bltFastByRule copies without
    // a key instead.
    if (!key) return DDERR_INVALIDPARAMS;
  }
  const RECT whole{0, 0, target.width, target.height};
  RECT requested = destination ? *destination : whole;
  if (isEmpty(requested)) return DDERR_INVALIDRECT;
  const bool clipped = target.clipper >= 0;
  // Without a clipper the rectangle must lie wholly inside the surface. With one it may stick out
  // and is cut.
  if (!clipped && !liesWithin(requested, target)) return DDERR_INVALIDRECT;
  // On a 40 by 40 surface, a request of (10, 0, 50, 20) is cut to (10, 0, 40, 20), and a client
  // area of (5, 3, 17, 9) then leaves (10, 3, 17, 9).
  RECT clip = clipped ? meet(meet(requested, whole), session().clientAreas[target.clipper]) : requested;
  if (fill) {
    for (LONG y = clip.top; y < clip.bottom; ++y) {
      // The fill colour keeps its low bits only: 0x12345678 stores 0x5678 in a 16-bit surface.
      for (LONG x = clip.left; x < clip.right; ++x) target.at(x, y) = effects.dwFillColor & target.mask();
    }
    return DD_OK;
  }
  if (source->format != target.format && (key || !convertsByRule(source->format, target.format)))
    return DDERR_INVALIDPIXELFORMAT;
  // A rectangle from INT32_MIN to 0 spans 2^31, one more than a LONG holds. Fills have already
  // returned, so the limit applies to copies alone.
  if (int64_t{requested.right} - requested.left > INT32_MAX || int64_t{requested.bottom} - requested.top > INT32_MAX)
    return DDERR_INVALIDRECT;
  RECT from = sourceRect ? *sourceRect : RECT{0, 0, source->width, source->height};
  if (!liesWithin(from, *source)) return DDERR_INVALIDRECT;
  // Comes after the source checks, so a copy that is clipped away entirely still reports a bad
  // source rectangle or format.
  if (isEmpty(clip)) return DD_OK;
  // Source and target may be the same surface with overlapping rectangles. Reading from a copy
  // keeps pixels already written from being read as source.
  const std::vector<uint32_t> before = source->pixels;
  copyByRule(target, requested, clip, before, source->format, source->width, from, key);
  return DD_OK;
}

HRESULT bltFastByRule(Model& target, DWORD x, DWORD y, Model& source, const RECT* sourceRect, DWORD transfer) {
  if (target.clipper >= 0) return DDERR_BLTFASTCANTCLIP;
  RECT from = sourceRect ? *sourceRect : RECT{0, 0, source.width, source.height};
  if (!liesWithin(from, source)) return DDERR_INVALIDRECT;
  // Summed in 64 bits: with x = 0xFFFFFFFF and a width of 1, a 32-bit sum would wrap to 0 and pass
  // the check.
  uint64_t right = uint64_t{x} + (from.right - from.left), bottom = uint64_t{y} + (from.bottom - from.top);
  if (right > static_cast<uint64_t>(target.width) || bottom > static_cast<uint64_t>(target.height))
    return DDERR_INVALIDRECT;
  std::optional<DDCOLORKEY> key = (transfer & DDBLTFAST_SRCCOLORKEY) ? source.key : std::nullopt;
  if (source.format != target.format && (key || !convertsByRule(source.format, target.format)))
    return DDERR_INVALIDPIXELFORMAT;
  // The casts lose nothing, since the edges are now known to be within the surface. The size
  // equals the source rectangle's, so copyByRule maps pixels one to one.
  RECT written{static_cast<LONG>(x), static_cast<LONG>(y), static_cast<LONG>(right), static_cast<LONG>(bottom)};
  const std::vector<uint32_t> before = source.pixels;
  copyByRule(target, written, written, before, source.format, source.width, from, key);
  return DD_OK;
}

// An off-screen flipping chain of a few back buffers is made; one of millions cannot be had.
void makeChain(Bytes& in) {
  const bool few = in.chance(4);
  DDSURFACEDESC2 description = {};
  description.dwSize = sizeof description;
  description.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_BACKBUFFERCOUNT;
  description.dwWidth = 1 + in.below(40);
  description.dwHeight = 1 + in.below(40);
  // 1 to 64 back buffers, or at least 2^24 = 16777216.
  description.dwBackBufferCount = few ? 1 + in.below(64) : (1u << 24) | in.word();
  description.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
  IDirectDrawSurface7* front = nullptr;
  expectResult(session().directDraw->CreateSurface(&description, &front, nullptr), few ? DD_OK : DDERR_OUTOFMEMORY);
  if (!front) return;
  expectResult(front->Flip(nullptr, DDFLIP_WAIT), DD_OK);
  // The back buffers belong to the complex surface and go with its front.
  front->Release();
}

void runOne(Bytes& in, Model* models) {
  // Target and source are drawn separately and may be the same surface.
  Model& target = models[in.below(3)];
  Model& source = models[in.below(3)];
  RECT destinationStorage, sourceStorage;
  switch (in.below(4)) {
    case 0: {
      DDBLTFX effects = {};
      effects.dwSize = sizeof effects;
      effects.dwFillColor = in.word();
      const RECT* destination = rectangle(in, target, destinationStorage);
      DWORD flags = DDBLT_COLORFILL | DDBLT_WAIT;
      // The rule touches only the model and the call only the real surface, so it does not matter
      // which argument is evaluated first.
      expectResult(target.surface->Blt(const_cast<RECT*>(destination), nullptr, nullptr, flags, &effects),
                   bltByRule(target, destination, nullptr, nullptr, flags, effects));
      break;
    }
    // Two of the four draws lead here, so stretched copies are tried twice as often as fills or
    // BltFast.
    case 1:
    case 2: {
      DDBLTFX effects = {};
      effects.dwSize = sizeof effects;
      DWORD flags = DDBLT_WAIT;
      if (in.chance(3)) flags |= DDBLT_KEYSRC;
      // Drawn independently of the flag above, so both are sometimes set, which the rule answers
      // with DDERR_INVALIDPARAMS.
      if (in.chance(1)) {
        flags |= DDBLT_KEYSRCOVERRIDE;
        effects.ddckSrcColorkey.dwColorSpaceLowValue = source.pixels[in.below(static_cast<uint32_t>(source.pixels.size()))];
        // The override key spans one to three values, starting at a pixel the source holds.
        effects.ddckSrcColorkey.dwColorSpaceHighValue = effects.ddckSrcColorkey.dwColorSpaceLowValue + in.below(3);
      }
      const RECT* destination = rectangle(in, target, destinationStorage);
      const RECT* from = rectangle(in, source, sourceStorage);
      expectResult(target.surface->Blt(const_cast<RECT*>(destination), source.surface, const_cast<RECT*>(from), flags,
                                       &effects),
                   bltByRule(target, destination, &source, from, flags, effects));
      break;
    }
    case 3: {
      // Mostly 0 to width + 3, which covers positions just past the edge; one time in eight any
      // 32-bit value.
      DWORD x = in.chance(1) ? in.word() : in.below(static_cast<uint32_t>(target.width) + 4);
      DWORD y = in.chance(1) ? in.word() : in.below(static_cast<uint32_t>(target.height) + 4);
      DWORD transfer = DDBLTFAST_WAIT | (in.chance(5) ? DDBLTFAST_SRCCOLORKEY : 0);
      const RECT* from = rectangle(in, source, sourceStorage);
      expectResult(target.surface->BltFast(x, y, source.surface, const_cast<RECT*>(from), transfer),
                   bltFastByRule(target, x, y, source, from, transfer));
      break;
    }
  }
  // A check now and then reads the pixels mid-run, which also ends what a surface kept pending.
  if (in.chance(1)) comparePixels(target);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Bytes in(data, size);
  // An empty input reads as 0 here and therefore makes a chain.
  if (in.chance(1)) makeChain(in);
  int format = static_cast<int>(in.below(4));
  Model models[3];
  bool made = true;
  for (int i = 0; i < 3 && made; ++i) {
    // Now and then one of another format, which copies must refuse.
    int own = in.chance(1) ? static_cast<int>(in.below(4)) : format;
    made = makeSurface(in, own, models[i]);
  }
  if (made) {
    // At most twelve blits, and none begins once the input is used up. One already begun may still
    // read zeros.
    for (int step = 0; step < 12 && in.left(); ++step) runOne(in, models);
    // All three are compared, so a write to a surface that was only a source is noticed too.
    for (Model& model : models) comparePixels(model);
  }
  for (Model& model : models) {
    // Released while the models are still alive, because a surface may be using a model's lent
    // memory. This also covers surfaces made before a later one was refused.
    if (model.surface) model.surface->Release();
  }
  return 0;
}
