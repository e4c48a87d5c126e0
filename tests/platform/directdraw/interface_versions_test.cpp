// The older interfaces: DirectDrawCreate's IDirectDraw and the versions reached from it by
// QueryInterface, each counted on its own; surfaces of every version as views of one
// surface; and the rules that differ by version (description sizes, what a surface holds of
// its DirectDraw object, what it answers as).
#include <cstring>
#include <vector>

#include "directdraw_fixture.h"

namespace directdraw_test {
namespace {

// The caller owns the reference that QueryInterface adds and must release it. The cast from void*
// is unchecked, so iid has to name the same interface as the template argument. A failed query is
// recorded but does not stop the test: found stays null and null is returned, which is why callers
// assert on the results.
template <class Interface>
Interface* query(IUnknown* object, const GUID& iid) {
  void* found = nullptr;
  EXPECT_EQ(object->QueryInterface(iid, &found), S_OK);
  return static_cast<Interface*>(found);
}

// Uses EXPECT because a fatal ASSERT can't be used in a function that returns a value; callers
// check for null instead. The cooperative level is set here because DirectDraw refuses to create
// surfaces before it is. The caller releases the result.
IDirectDraw* createFirstVersion() {
  IDirectDraw* directDraw = nullptr;
  EXPECT_EQ(DirectDrawCreate(NULL, &directDraw, NULL), DD_OK);
  if (directDraw) { EXPECT_EQ(directDraw->SetCooperativeLevel(NULL, DDSCL_NORMAL), DD_OK); }
  return directDraw;
}

// dwSize is what tells DirectDraw which version's record it was given, so it must be the size of
// this older structure. dwFlags names the fields that count; no pixel format is flagged, so the
// surface takes the display's.
DDSURFACEDESC firstDescription(DWORD width, DWORD height) {
  DDSURFACEDESC description = {};
  description.dwSize = sizeof description;
  description.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
  description.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
  description.dwWidth = width;
  description.dwHeight = height;
  return description;
}

// An off-screen surface made through IDirectDraw; null when it could not be made.
IDirectDrawSurface* firstVersionSurface(IDirectDraw* directDraw, DWORD width, DWORD height) {
  if (!directDraw) return nullptr;
  DDSURFACEDESC description = firstDescription(width, height);
  IDirectDrawSurface* surface = nullptr;
  EXPECT_EQ(directDraw->CreateSurface(&description, &surface, NULL), DD_OK);
  return surface;
}

TEST(OlderDirectDraw, EveryVersionIsOneObjectCountedPerInterface) {
  IDirectDraw* first = nullptr;
  ASSERT_EQ(DirectDrawCreate(NULL, &first, NULL), DD_OK);
  EXPECT_EQ(referencesHeld(first), 1u);
  // Each query goes through the interface the last one returned, so the chain also shows that the
  // later versions can be asked for others, not just the first.
  auto* second = query<IDirectDraw2>(first, IID_IDirectDraw2);
  auto* fourth = query<IDirectDraw4>(second, IID_IDirectDraw4);
  auto* seventh = query<IDirectDraw7>(fourth, IID_IDirectDraw7);
  ASSERT_TRUE(second && fourth && seventh);
  // Each interface has a count of its own; asking again for one adds to its count only.
  EXPECT_EQ(referencesHeld(first), 1u);
  EXPECT_EQ(referencesHeld(second), 1u);
  EXPECT_EQ(referencesHeld(fourth), 1u);
  EXPECT_EQ(referencesHeld(seventh), 1u);
  // Asking the seventh version for the first gives back the same pointer and raises that
  // interface's count from 1 to 2, while the seventh's stays at 1.
  auto* again = query<IDirectDraw>(seventh, IID_IDirectDraw);
  EXPECT_EQ(again, first);
  EXPECT_EQ(referencesHeld(first), 2u);
  EXPECT_EQ(referencesHeld(seventh), 1u);
  // Gives back the extra reference, so that the release of first below can answer 0.
  again->Release();
  // The pointers have unrelated types, so they are compared as plain addresses. Separate counts
  // need separate interface pointers.
  EXPECT_NE(static_cast<void*>(first), static_cast<void*>(second));
  EXPECT_NE(static_cast<void*>(fourth), static_cast<void*>(seventh));
  // The object stays while any of its interfaces is held.
  EXPECT_EQ(first->Release(), 0u);
  EXPECT_EQ(seventh->Release(), 0u);
  EXPECT_EQ(second->Release(), 0u);
  // By now three of the four interfaces have been released to zero, and fourth alone keeps the
  // object. A real call through it shows that the object still works, which a count could not
  // show.
  DWORD frequency = 0;
  EXPECT_EQ(fourth->GetMonitorFrequency(&frequency), DD_OK);
  EXPECT_EQ(fourth->Release(), 0u);
}

TEST(OlderDirectDraw, TheFirstVersionSetsAModeWithThreeArguments) {
  HWND window = makePopupWindow(0, 0, 800, 600);
  IDirectDraw* directDraw = nullptr;
  ASSERT_EQ(DirectDrawCreate(NULL, &directDraw, NULL), DD_OK);
  ASSERT_EQ(directDraw->SetCooperativeLevel(window, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DD_OK);
  EXPECT_EQ(directDraw->SetDisplayMode(800, 600, 16), DD_OK);
  // GetDisplayMode fills a description of either version's size, and no more than its size.
  struct Padded {
    // The size of a structure is a multiple of its alignment, so this DWORD starts exactly where
    // the description ends. A write even one byte past dwSize would disturb the 0xA5A5A5A5 put
    // there.
    DDSURFACEDESC description;
    DWORD after;
  } mode = {};
  mode.description.dwSize = sizeof mode.description;
  mode.after = 0xA5A5A5A5;
  ASSERT_EQ(directDraw->GetDisplayMode(&mode.description), DD_OK);
  EXPECT_EQ(mode.description.dwWidth, 800u);
  EXPECT_EQ(mode.description.dwHeight, 600u);
  EXPECT_EQ(mode.description.ddpfPixelFormat.dwRGBBitCount, 16u);
  EXPECT_EQ(mode.after, 0xA5A5A5A5u);
  DDSURFACEDESC2 wider = {};
  wider.dwSize = sizeof wider;
  EXPECT_EQ(directDraw->GetDisplayMode(reinterpret_cast<LPDDSURFACEDESC>(&wider)), DD_OK);
  EXPECT_EQ(wider.dwWidth, 800u);
  // The storage is a whole DDSURFACEDESC2; just the declared size, 100, matches neither version's
  // record. The refusal therefore rests on dwSize alone.
  DDSURFACEDESC2 smaller = {};
  smaller.dwSize = 100;
  EXPECT_EQ(directDraw->GetDisplayMode(reinterpret_cast<LPDDSURFACEDESC>(&smaller)), DDERR_INVALIDPARAMS);
  // The mode is put back while the object that changed it is still held and its window still
  // exists.
  EXPECT_EQ(directDraw->RestoreDisplayMode(), DD_OK);
  directDraw->Release();
  DestroyWindow(window);
}

TEST(OlderDirectDraw, GetCapsFillsTheRecordOfEachVersionsSize) {
  IDirectDraw* directDraw = createFirstVersion();
  ASSERT_NE(directDraw, nullptr);
  for (DWORD size : {DWORD{sizeof(DDCAPS_DX3)}, DWORD{sizeof(DDCAPS_DX5)}, DWORD{sizeof(DDCAPS)}}) {
    SCOPED_TRACE(size);
    struct Padded {
      DDCAPS caps;
      DWORD after;
    } record;
    // The pattern marks bytes that GetCaps leaves alone. It covers dwSize too, so the size has to
    // be set after it.
    std::memset(&record, 0xA5, sizeof record);
    record.caps.dwSize = size;
    EXPECT_EQ(directDraw->GetCaps(&record.caps, NULL), DD_OK);
    EXPECT_EQ(record.caps.dwSize, size);
    EXPECT_NE(record.caps.dwCaps, 0xA5A5A5A5u);
    const BYTE* bytes = reinterpret_cast<const BYTE*>(&record.caps);
    // Bytes past the declared size must still hold the pattern. For the two older sizes this
    // checks the tail of the full record; for sizeof(DDCAPS) the loop has nothing to visit.
    for (size_t i = size; i < sizeof record.caps; ++i) EXPECT_EQ(bytes[i], 0xA5) << i;
  }
  directDraw->Release();
}

// Passed to the enumeration callbacks as their context. nullGuid describes the first adapter
// reported and is not touched by later ones.
struct SeenAdapters {
  int count = 0;
  bool nullGuid = false;
};

// The count is raised before the comparison, so the GUID and the strings are looked at on the
// first call. Returning TRUE keeps the enumeration going; FALSE would end it and hide a second
// adapter from the count.
BOOL WINAPI countAdapter(GUID* guid, LPSTR description, LPSTR name, LPVOID context) {
  auto* counted = static_cast<SeenAdapters*>(context);
  if (++counted->count == 1) counted->nullGuid = guid == nullptr && description && name;
  return TRUE;
}

// The extended enumeration passes a monitor as a fifth argument. It is dropped here so that both
// enumerations are judged by the same code.
BOOL WINAPI countAdapterEx(GUID* guid, LPSTR description, LPSTR name, LPVOID context, HMONITOR) {
  return countAdapter(guid, description, name, context);
}

TEST(OlderDirectDraw, EnumerationNamesTheOneDisplay) {
  SeenAdapters seen, seenEx;
  EXPECT_EQ(DirectDrawEnumerateA(countAdapter, &seen), DD_OK);
  EXPECT_EQ(DirectDrawEnumerateExA(countAdapterEx, &seenEx, 0), DD_OK);
  EXPECT_EQ(seen.count, 1);
  EXPECT_TRUE(seen.nullGuid);
  EXPECT_EQ(seenEx.count, 1);
  EXPECT_TRUE(seenEx.nullGuid);
  EXPECT_EQ(DirectDrawEnumerateA(nullptr, nullptr), DDERR_INVALIDPARAMS);
}

TEST(OlderDirectDraw, CreateSurfaceTakesOnlyItsVersionsDescription) {
  IDirectDraw* first = createFirstVersion();
  ASSERT_NE(first, nullptr);
  auto* fourth = query<IDirectDraw4>(first, IID_IDirectDraw4);
  DDSURFACEDESC older = firstDescription(8, 8);
  DDSURFACEDESC2 newer = offscreenDescription(8, 8);
  IDirectDrawSurface* surface = nullptr;
  IDirectDrawSurface4* surface4 = nullptr;
  // The cast gets the wrong record past the compiler, so the call is left to recognise it by
  // dwSize. The next line does the same the other way round.
  EXPECT_EQ(first->CreateSurface(reinterpret_cast<LPDDSURFACEDESC>(&newer), &surface, NULL), DDERR_INVALIDPARAMS);
  EXPECT_EQ(fourth->CreateSurface(reinterpret_cast<LPDDSURFACEDESC2>(&older), &surface4, NULL), DDERR_INVALIDPARAMS);
  // A first-version surface holds no reference on its DirectDraw object; a fourth-version one
  // holds one on the interface it was made through.
  ASSERT_EQ(first->CreateSurface(&older, &surface, NULL), DD_OK);
  EXPECT_EQ(referencesHeld(first), 1u);
  ASSERT_EQ(fourth->CreateSurface(&newer, &surface4, NULL), DD_OK);
  EXPECT_EQ(referencesHeld(fourth), 2u);
  EXPECT_EQ(referencesHeld(first), 1u);
  // Releasing the fourth-version surface also gives back the reference it held, so the count of
  // fourth falls from 2 to 1.
  EXPECT_EQ(surface4->Release(), 0u);
  EXPECT_EQ(referencesHeld(fourth), 1u);
  EXPECT_EQ(surface->Release(), 0u);
  fourth->Release();
  first->Release();
}

TEST(OlderSurfaces, EveryVersionIsOneSurfaceCountedPerInterface) {
  IDirectDraw* directDraw = createFirstVersion();
  // The helper answers null for a null DirectDraw object as well, so the one assertion below
  // covers both failures.
  IDirectDrawSurface* first = firstVersionSurface(directDraw, 8, 4);
  ASSERT_NE(first, nullptr);
  auto* second = query<IDirectDrawSurface2>(first, IID_IDirectDrawSurface2);
  auto* third = query<IDirectDrawSurface3>(second, IID_IDirectDrawSurface3);
  auto* fourth = query<IDirectDrawSurface4>(third, IID_IDirectDrawSurface4);
  auto* seventh = query<IDirectDrawSurface7>(fourth, IID_IDirectDrawSurface7);
  ASSERT_TRUE(second && third && fourth && seventh);
  for (IUnknown* each : std::initializer_list<IUnknown*>{first, second, third, fourth, seventh})
    EXPECT_EQ(referencesHeld(each), 1u);
  // IUnknown is the interface the surface was made as.
  auto* unknown = query<IUnknown>(seventh, IID_IUnknown);
  EXPECT_EQ(unknown, static_cast<IUnknown*>(first));
  unknown->Release();
  EXPECT_EQ(query<IDirectDrawSurface>(fourth, IID_IDirectDrawSurface), first);
  // The query inside the comparison above added a reference to first. It is given back here, or
  // the last release of first would answer 1 instead of 0.
  first->Release();

  // What is written through one version is read through another.
  DDBLTFX fill = {};
  fill.dwSize = sizeof fill;
  fill.dwFillColor = 0x1234;
  EXPECT_EQ(second->Blt(NULL, NULL, NULL, DDBLT_COLORFILL | DDBLT_WAIT, &fill), DD_OK);
  // The surface has the display's format, which the test does not choose. The low 16 bits hold the
  // fill value whether a pixel takes 16 or 32 bits.
  EXPECT_EQ(readPixels(seventh).front() & 0xFFFF, 0x1234u);

  // GetDDInterface answers the interface the surface was made through.
  IUnknown* owner = nullptr;
  // The question is put through the fourth version although the surface was made through
  // IDirectDraw, so an answer in the asking version would show up as a different pointer. The
  // answer carries a reference, released below.
  ASSERT_EQ(fourth->GetDDInterface(reinterpret_cast<void**>(&owner)), DD_OK);
  EXPECT_EQ(owner, static_cast<IUnknown*>(directDraw));
  owner->Release();

  // The surface stays while any version of it is held.
  EXPECT_EQ(seventh->Release(), 0u);
  EXPECT_EQ(second->Release(), 0u);
  EXPECT_EQ(fourth->Release(), 0u);
  // The seventh, second and fourth versions are gone here, while third and first remain. The call
  // shows that releasing some views to zero leaves the others usable.
  EXPECT_EQ(third->IsLost(), DD_OK);
  EXPECT_EQ(third->Release(), 0u);
  EXPECT_EQ(first->Release(), 0u);
  directDraw->Release();
}

TEST(OlderSurfaces, GetSurfaceDescFillsOnlyItsVersionsRecordAndLockTakesEither) {
  IDirectDraw* directDraw = createFirstVersion();
  IDirectDrawSurface* first = firstVersionSurface(directDraw, 8, 4);
  ASSERT_NE(first, nullptr);
  auto* fourth = query<IDirectDrawSurface4>(first, IID_IDirectDrawSurface4);
  auto* seventh = query<IDirectDrawSurface7>(first, IID_IDirectDrawSurface7);

  DDSURFACEDESC older = {};
  older.dwSize = sizeof older;
  DDSURFACEDESC2 newer = {};
  newer.dwSize = sizeof newer;
  EXPECT_EQ(first->GetSurfaceDesc(&older), DD_OK);
  EXPECT_EQ(older.dwWidth, 8u);
  EXPECT_EQ(older.dwHeight, 4u);
  EXPECT_NE(older.ddsCaps.dwCaps & DDSCAPS_OFFSCREENPLAIN, 0u);
  // GetSurfaceDesc is strict about the size in both directions, unlike Lock further down: the
  // first version refuses the newer record, and the fourth and seventh refuse the older one.
  EXPECT_EQ(first->GetSurfaceDesc(reinterpret_cast<LPDDSURFACEDESC>(&newer)), DDERR_INVALIDPARAMS);
  EXPECT_EQ(fourth->GetSurfaceDesc(&newer), DD_OK);
  EXPECT_EQ(newer.dwWidth, 8u);
  EXPECT_EQ(fourth->GetSurfaceDesc(reinterpret_cast<LPDDSURFACEDESC2>(&older)), DDERR_INVALIDPARAMS);
  EXPECT_EQ(seventh->GetSurfaceDesc(reinterpret_cast<LPDDSURFACEDESC2>(&older)), DDERR_INVALIDPARAMS);

  // Lock fills a record of either size, and no more of it than it has.
  struct Padded {
    DDSURFACEDESC description;
    DWORD after;
  } padded = {};
  padded.description.dwSize = sizeof padded.description;
  padded.after = 0xA5A5A5A5;
  // The seventh version is given the older, shorter record through a cast. Lock must go by dwSize,
  // not by its parameter's type, or it would write over the marker that follows.
  ASSERT_EQ(seventh->Lock(NULL, reinterpret_cast<LPDDSURFACEDESC2>(&padded.description), DDLOCK_WAIT, NULL), DD_OK);
  EXPECT_NE(padded.description.lpSurface, nullptr);
  EXPECT_EQ(padded.description.dwWidth, 8u);
  EXPECT_EQ(padded.after, 0xA5A5A5A5u);
  // Written under the seventh version's lock and read back under a separate lock taken through the
  // first, so the value has to be in the memory they share. The lock is also ended through a
  // different version from the one that took it.
  static_cast<WORD*>(padded.description.lpSurface)[0] = 0x4321;
  // Before version 4, Unlock takes the locked memory's address.
  EXPECT_EQ(first->Unlock(padded.description.lpSurface), DD_OK);
  DDSURFACEDESC2 wide = {};
  wide.dwSize = sizeof wide;
  ASSERT_EQ(first->Lock(NULL, reinterpret_cast<LPDDSURFACEDESC>(&wide), DDLOCK_WAIT, NULL), DD_OK);
  EXPECT_EQ(static_cast<WORD*>(wide.lpSurface)[0], 0x4321);
  // NULL is accepted in place of the address because the whole surface was locked.
  EXPECT_EQ(first->Unlock(NULL), DD_OK);

  seventh->Release();
  fourth->Release();
  first->Release();
  directDraw->Release();
}

// The caller fills in expected, which is a borrowed pointer without a reference of its own. same
// holds the verdict of the latest call, so it means something only together with a count of 1.
struct EnumeratedSurfaces {
  IDirectDrawSurface4* expected;
  int count = 0;
  bool same = false;
};

// The enumeration hands over each surface with a reference added, so the callback must release it
// or the back buffer would outlive the test's own releases. The pointer is compared before that.
// DDENUMRET_OK asks for the next surface, so extra ones would be counted.
HRESULT WINAPI noteAttached(LPDIRECTDRAWSURFACE4 surface, LPDDSURFACEDESC2 seen, LPVOID context) {
  auto* found = static_cast<EnumeratedSurfaces*>(context);
  ++found->count;
  found->same = surface == found->expected && seen->dwSize == sizeof *seen;
  surface->Release();
  return DDENUMRET_OK;
}

TEST(OlderSurfaces, AttachedSurfacesAnswerInTheCallersVersion) {
  HWND window = makePopupWindow(0, 0, 640, 480);
  IDirectDraw* first = nullptr;
  ASSERT_EQ(DirectDrawCreate(NULL, &first, NULL), DD_OK);
  // Flipping surfaces need the exclusive full-screen level, which is set through the first version
  // and holds for the fourth, since both are one object.
  ASSERT_EQ(first->SetCooperativeLevel(window, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DD_OK);
  auto* fourth = query<IDirectDraw4>(first, IID_IDirectDraw4);
  DDSURFACEDESC2 description = {};
  description.dwSize = sizeof description;
  description.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
  description.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
  description.dwBackBufferCount = 1;
  IDirectDrawSurface4* front = nullptr;
  ASSERT_EQ(fourth->CreateSurface(&description, &front, NULL), DD_OK);
  DDSCAPS2 backCaps = {DDSCAPS_BACKBUFFER, 0, 0, {0}};
  IDirectDrawSurface4* back = nullptr;
  ASSERT_EQ(front->GetAttachedSurface(&backCaps, &back), DD_OK);
  ASSERT_NE(back, nullptr);
  // The answer is a fourth-version interface: it answers as one, through its IUnknown too.
  auto* backAgain = query<IDirectDrawSurface4>(back, IID_IDirectDrawSurface4);
  EXPECT_EQ(backAgain, back);
  backAgain->Release();
  // Sets expected; count and same keep their default values.
  EnumeratedSurfaces enumerated{back};
  EXPECT_EQ(front->EnumAttachedSurfaces(&enumerated, noteAttached), DD_OK);
  EXPECT_EQ(enumerated.count, 1);
  EXPECT_TRUE(enumerated.same);
  EXPECT_EQ(front->Flip(NULL, DDFLIP_WAIT), DD_OK);
  back->Release();
  front->Release();
  fourth->Release();
  first->Release();
  DestroyWindow(window);
}

// A copy of `source` onto `target` keyed on the destination, through the interfaces of one version.
template <class Interface>
std::vector<uint32_t> destinationKeyedCopy(const GUID& iid, IDirectDrawSurface7* target, IDirectDrawSurface7* source,
                                           bool fast) {
  // Both surfaces are written afresh on each call, so no run depends on what an earlier one left.
  // With the key 0xAAAA on the target, pixels 0 and 2 take 0x1111 and 0x3333, while 0x0F0F and
  // 0x5555 stay.
  writePixels(source, {0x1111, 0x2222, 0x3333, 0x4444});
  writePixels(target, {0xAAAA, 0x0F0F, 0xAAAA, 0x5555});
  // The views are further references to surfaces the caller owns. They are released before
  // returning, and the result is read through the seventh version whichever one did the copying.
  auto* targetView = query<Interface>(target, iid);
  auto* sourceView = query<Interface>(source, iid);
  EXPECT_EQ(fast ? targetView->BltFast(0, 0, sourceView, NULL, DDBLTFAST_DESTCOLORKEY | DDBLTFAST_WAIT)
                 : targetView->Blt(NULL, sourceView, NULL, DDBLT_KEYDEST | DDBLT_WAIT, NULL),
            DD_OK);
  sourceView->Release();
  targetView->Release();
  return readPixels(target);
}

// The key is the destination surface's in every version, as documented for each; Wine, in
// every version, compares the destination with the source surface's destination key.
TEST(OlderSurfaces, EveryVersionKeysADestinationOnTheDestinationsOwnKey) {
  // Each instantiation of destinationKeyedCopy has the same signature whatever its interface, so
  // the versions fit in one table. The iid in a row must belong to the interface its function was
  // instantiated with.
  struct Version {
    const char* name;
    std::vector<uint32_t> (*copy)(const GUID&, IDirectDrawSurface7*, IDirectDrawSurface7*, bool);
    const GUID& iid;
  } versions[] = {
      {"IDirectDrawSurface", destinationKeyedCopy<IDirectDrawSurface>, IID_IDirectDrawSurface},
      {"IDirectDrawSurface2", destinationKeyedCopy<IDirectDrawSurface2>, IID_IDirectDrawSurface2},
      {"IDirectDrawSurface3", destinationKeyedCopy<IDirectDrawSurface3>, IID_IDirectDrawSurface3},
      {"IDirectDrawSurface4", destinationKeyedCopy<IDirectDrawSurface4>, IID_IDirectDrawSurface4},
      {"IDirectDrawSurface7", destinationKeyedCopy<IDirectDrawSurface7>, IID_IDirectDrawSurface7},
  };
  Ref<IDirectDraw7> directDraw = makeDirectDraw();
  // The format is fixed at 16 bits so that the pixel values and keys are stored as written,
  // whatever the display's format.
  DDPIXELFORMAT format = rgb565Format();
  Ref<IDirectDrawSurface7> source = makeSurface(directDraw.get(), 4, 1, &format);
  Ref<IDirectDrawSurface7> target = makeSurface(directDraw.get(), 4, 1, &format);
  // Low and high are equal, so the key is a single colour. A failed assertion leaves only the
  // lambda, not the test.
  auto setKey = [](IDirectDrawSurface7* surface, DWORD value) {
    DDCOLORKEY key = {value, value};
    ASSERT_EQ(surface->SetColorKey(DDCKEY_DESTBLT, &key), DD_OK);
  };
  const std::vector<uint32_t> ontoTargetsKey = {0x1111, 0x0F0F, 0x3333, 0x5555};
  // Both surfaces hold the same key: whichever is read, the pixels go where the target holds it.
  setKey(target.get(), 0xAAAA);
  setKey(source.get(), 0xAAAA);
  for (const Version& version : versions) {
    SCOPED_TRACE(version.name);
    EXPECT_EQ(version.copy(version.iid, target.get(), source.get(), false), ontoTargetsKey);
    EXPECT_EQ(version.copy(version.iid, target.get(), source.get(), true), ontoTargetsKey);
  }
  // The skip comes after the first round, so under Wine the versions are still checked with equal
  // keys before the test is reported as skipped.
  if (runningOnWine()) GTEST_SKIP() << "Wine keys a destination on the source surface's destination key";
  // Now the two keys differ, so the result shows which one was read. Keying on the source's 0x5555
  // would replace the last pixel and give 0xAAAA, 0x0F0F, 0xAAAA, 0x4444 instead of the expected
  // row.
  setKey(source.get(), 0x5555);
  for (const Version& version : versions) {
    SCOPED_TRACE(version.name);
    EXPECT_EQ(version.copy(version.iid, target.get(), source.get(), false), ontoTargetsKey);
    EXPECT_EQ(version.copy(version.iid, target.get(), source.get(), true), ontoTargetsKey);
  }
}

}  // namespace
}  // namespace directdraw_test
