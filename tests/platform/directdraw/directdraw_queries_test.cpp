// What a DirectDraw object tells about itself and its surfaces: modes, abilities, memory, the
// GDI's surface, and walks over modes and surfaces.
#include <algorithm>

#include "directdraw_fixture.h"

namespace directdraw_test {
namespace {

// DirectDraw reads dwSize to recognise the structure, so it has to be set before the description
// is passed in. The zeroed dwFlags mean that no field is given yet, and callers add the flags they
// need.
DDSURFACEDESC2 emptyDescription() {
  DDSURFACEDESC2 description{};
  description.dwSize = sizeof description;
  return description;
}

// The record that a test hands to an enumeration as its context and that the callbacks below fill.
// The surface pointers own no reference and serve only to compare addresses.
struct Walk {
  std::vector<DDSURFACEDESC2> modes;
  std::vector<IDirectDrawSurface7*> surfaces;
  // Checked after an entry is added, so 1 ends the walk with exactly one entry. The default keeps
  // a walk from running on without end.
  size_t stopAfter = 1000;
};

HRESULT WINAPI collectMode(LPDDSURFACEDESC2 description, LPVOID context) {
  Walk* walk = static_cast<Walk*>(context);
  // The description is copied because the pointer is only good during the callback.
  walk->modes.push_back(*description);
  return walk->modes.size() < walk->stopAfter ? DDENUMRET_OK : DDENUMRET_CANCEL;
}

HRESULT WINAPI collectSurface(LPDIRECTDRAWSURFACE7 surface, LPDDSURFACEDESC2, LPVOID context) {
  Walk* walk = static_cast<Walk*>(context);
  walk->surfaces.push_back(surface);
  // EnumSurfaces adds a reference to each surface it hands to the callback, and the callback has
  // to give it back. Without this the counts checked after the walks would stay above 1.
  surface->Release();
  return walk->surfaces.size() < walk->stopAfter ? DDENUMRET_OK : DDENUMRET_CANCEL;
}

bool contains(const std::vector<IDirectDrawSurface7*>& surfaces, IDirectDrawSurface7* surface) {
  return std::find(surfaces.begin(), surfaces.end(), surface) != surfaces.end();
}

TEST(DisplayModeQueries, GetDisplayModeGivesTheRefreshRate) {
  Ref<IDirectDraw7> directDraw = makeDirectDraw();
  DDSURFACEDESC2 mode = emptyDescription();
  ASSERT_EQ(directDraw->GetDisplayMode(&mode), DD_OK);
  const DWORD described = DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT | DDSD_REFRESHRATE;
  EXPECT_EQ(mode.dwFlags & described, described);
  EXPECT_GT(mode.dwRefreshRate, 0u);
}

TEST(DisplayModeQueries, EnumDisplayModesListsTheCurrentModeAndKeepsToTheFilter) {
  Ref<IDirectDraw7> directDraw = makeDirectDraw();
  DDSURFACEDESC2 current = emptyDescription();
  ASSERT_EQ(directDraw->GetDisplayMode(&current), DD_OK);

  Walk all;
  // With no filter and no flags, the modes are listed without a separate entry for each refresh
  // rate.
  ASSERT_EQ(directDraw->EnumDisplayModes(0, NULL, &all, collectMode), DD_OK);
  bool currentListed = false;
  for (const DDSURFACEDESC2& mode : all.modes) {
    const DWORD described = DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT;
    EXPECT_EQ(mode.dwFlags & described, described);
    EXPECT_GE(mode.lPitch, static_cast<LONG>(mode.dwWidth * mode.ddpfPixelFormat.dwRGBBitCount / 8));
    // One match on width, height and depth is enough, and later modes cannot clear it. The refresh
    // rate is left out because this walk does not tell rates apart.
    currentListed |= mode.dwWidth == current.dwWidth && mode.dwHeight == current.dwHeight &&
                     mode.ddpfPixelFormat.dwRGBBitCount == current.ddpfPixelFormat.dwRGBBitCount;
  }
  EXPECT_TRUE(currentListed);

  DDSURFACEDESC2 filter = emptyDescription();
  // Only the flagged fields filter, so modes of any depth at the current size may be listed.
  filter.dwFlags = DDSD_WIDTH | DDSD_HEIGHT;
  filter.dwWidth = current.dwWidth;
  filter.dwHeight = current.dwHeight;
  Walk sized;
  ASSERT_EQ(directDraw->EnumDisplayModes(0, &filter, &sized, collectMode), DD_OK);
  // An empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(sized.modes.empty());
  for (const DDSURFACEDESC2& mode : sized.modes) {
    EXPECT_EQ(mode.dwWidth, current.dwWidth);
    EXPECT_EQ(mode.dwHeight, current.dwHeight);
  }

  Walk first;
  // The callback cancels after the first mode, and a cancelled walk still counts as a success for
  // EnumDisplayModes.
  first.stopAfter = 1;
  ASSERT_EQ(directDraw->EnumDisplayModes(DDEDM_REFRESHRATES, NULL, &first, collectMode), DD_OK);
  EXPECT_EQ(first.modes.size(), 1u);
  EXPECT_EQ(directDraw->EnumDisplayModes(0, NULL, &first, NULL), DDERR_INVALIDPARAMS);
}

TEST(CooperativeLevel, NormalFullScreenIsTheNormalLevelWhereAPrimaryChainCannotBeMadeOrFlipped) {
  HWND window = makePopupWindow(0, 0, 800, 600);
  Ref<IDirectDraw7> directDraw = makeDirectDraw();
  ASSERT_EQ(directDraw->SetCooperativeLevel(window, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE), DD_OK);
  ASSERT_EQ(directDraw->SetDisplayMode(800, 600, 16, 0, 0), DD_OK);
  DDSURFACEDESC2 chain = emptyDescription();
  chain.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
  chain.dwBackBufferCount = 1;
  chain.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
  IDirectDrawSurface7* made = nullptr;
  // The chain is accepted here under the exclusive level, so the later refusal of the same
  // description can only be due to the changed level.
  ASSERT_EQ(directDraw->CreateSurface(&chain, &made, NULL), DD_OK);
  Ref<IDirectDrawSurface7> front(made);

  // The level changes while the chain still exists, which lets the test try both flipping an old
  // chain and making a new one.
  ASSERT_EQ(directDraw->SetCooperativeLevel(window, DDSCL_NORMAL | DDSCL_FULLSCREEN), DD_OK);
  // Wine loses the chain with the exclusive mode; the platform documents this answer.
  EXPECT_EQ(front->Flip(NULL, DDFLIP_WAIT), runningOnWine() ? DDERR_SURFACELOST : DDERR_NOEXCLUSIVEMODE);
  IDirectDrawSurface7* refused = nullptr;
  EXPECT_EQ(directDraw->CreateSurface(&chain, &refused, NULL), DDERR_NOEXCLUSIVEMODE);
  EXPECT_EQ(refused, nullptr);
  // The chain goes before the level is reset and the window destroyed, so no surface outlives the
  // window it was shown in.
  front.reset();
  directDraw->SetCooperativeLevel(NULL, DDSCL_NORMAL);
  DestroyWindow(window);
}

TEST(AdapterQueries, GetCapsDescribesBlitsAndSourceKeysForDriverAndEmulationAlike) {
  Ref<IDirectDraw7> directDraw = makeDirectDraw();
  DDCAPS driver{}, emulation{};
  // Both records need their size before the call, because GetCaps reads it from each.
  driver.dwSize = emulation.dwSize = sizeof(DDCAPS);
  ASSERT_EQ(directDraw->GetCaps(&driver, &emulation), DD_OK);
  for (const DDCAPS* caps : {&driver, &emulation}) {
    const DWORD blits = DDCAPS_BLT | DDCAPS_BLTCOLORFILL | DDCAPS_BLTSTRETCH | DDCAPS_COLORKEY;
    EXPECT_EQ(caps->dwCaps & blits, blits);
    EXPECT_NE(caps->dwCKeyCaps & DDCKEYCAPS_SRCBLT, 0u);
    EXPECT_GE(caps->dwVidMemTotal, caps->dwVidMemFree);
  }
  EXPECT_EQ(driver.dwCaps, emulation.dwCaps);
  EXPECT_EQ(driver.dwCKeyCaps, emulation.dwCKeyCaps);

  // Either record may be left out, but a call with neither has nothing to fill and is refused.
  DDCAPS alone{};
  alone.dwSize = sizeof alone;
  EXPECT_EQ(directDraw->GetCaps(&alone, NULL), DD_OK);
  EXPECT_EQ(directDraw->GetCaps(NULL, &alone), DD_OK);
  EXPECT_EQ(directDraw->GetCaps(NULL, NULL), DDERR_INVALIDPARAMS);
}

TEST(AdapterQueries, GetCapsRefusesARecordOfTheWrongSize) {
  if (runningOnWine()) GTEST_SKIP() << "Wine fills whatever dwSize says";
  Ref<IDirectDraw7> directDraw = makeDirectDraw();
  DDCAPS caps{};
  // Any value other than the size of a DDCAPS record would do here.
  caps.dwSize = 100;
  EXPECT_EQ(directDraw->GetCaps(&caps, NULL), DDERR_INVALIDPARAMS);
}

TEST(AdapterQueries, GetAvailableVidMemGivesTotalAndFree) {
  Ref<IDirectDraw7> directDraw = makeDirectDraw();
  DDSCAPS2 caps{};
  caps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
  DWORD total = 0, free = 0;
  ASSERT_EQ(directDraw->GetAvailableVidMem(&caps, &total, &free), DD_OK);
  EXPECT_GT(total, 0u);
  EXPECT_LE(free, total);
  // The capabilities and one of the two outputs may be null. The next call shows that at least one
  // output is required.
  EXPECT_EQ(directDraw->GetAvailableVidMem(NULL, &total, NULL), DD_OK);
  EXPECT_EQ(directDraw->GetAvailableVidMem(&caps, NULL, NULL), DDERR_INVALIDPARAMS);
}

TEST(AdapterQueries, GetGDISurfaceIsThePrimaryOnceThereIsOne) {
  Ref<IDirectDraw7> directDraw = makeDirectDraw();
  // The marker is not null, so finding null afterwards proves that the failed call wrote to the
  // output.
  IDirectDrawSurface7* gdiSurface = reinterpret_cast<IDirectDrawSurface7*>(1);
  EXPECT_EQ(directDraw->GetGDISurface(&gdiSurface), DDERR_NOTFOUND);
  EXPECT_EQ(gdiSurface, nullptr);

  DDSURFACEDESC2 primaryDescription = emptyDescription();
  // A primary surface takes its size and format from the display mode, so the capabilities are the
  // only field given.
  primaryDescription.dwFlags = DDSD_CAPS;
  primaryDescription.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
  IDirectDrawSurface7* made = nullptr;
  ASSERT_EQ(directDraw->CreateSurface(&primaryDescription, &made, NULL), DD_OK);
  Ref<IDirectDrawSurface7> primary(made);
  ASSERT_EQ(directDraw->GetGDISurface(&gdiSurface), DD_OK);
  EXPECT_EQ(gdiSurface, primary.get());
  // The Ref took over the reference from CreateSurface without adding one, and GetGDISurface added
  // its own, which makes 2. That second one must be released by hand below.
  EXPECT_EQ(referencesHeld(primary.get()), 2u);
  gdiSurface->Release();
}

// Members are built in the order they are declared and destroyed in reverse, so directDraw must
// stay first: the surfaces are made from it. Each test gets its own object with these two
// surfaces, which differ only in width, so a filter on width tells them apart.
class SurfaceWalk : public ::testing::Test {
 protected:
  Ref<IDirectDraw7> directDraw = makeDirectDraw();
  Ref<IDirectDrawSurface7> narrow = makeSurface(directDraw.get(), 16, 8);
  Ref<IDirectDrawSurface7> wide = makeSurface(directDraw.get(), 32, 8);
};

TEST_F(SurfaceWalk, EnumSurfacesHandsOutEachExistingSurfaceThatMatches) {
  DDSURFACEDESC2 wideOnes = emptyDescription();
  wideOnes.dwFlags = DDSD_WIDTH;
  wideOnes.dwWidth = 32;
  struct Case {
    const char* name;
    DWORD flags;
    bool narrowSeen, wideSeen;
  } cases[] = {
      {"all", DDENUMSURFACES_ALL | DDENUMSURFACES_DOESEXIST, true, true},
      {"matching", DDENUMSURFACES_MATCH | DDENUMSURFACES_DOESEXIST, false, true},
      {"not matching", DDENUMSURFACES_NOMATCH | DDENUMSURFACES_DOESEXIST, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Walk walk;
    // The same description goes to all three walks. DDENUMSURFACES_ALL ignores it, which is why
    // the narrow surface is still seen in the first case.
    ASSERT_EQ(directDraw->EnumSurfaces(c.flags, &wideOnes, &walk, collectSurface), DD_OK);
    EXPECT_EQ(contains(walk.surfaces, narrow.get()), c.narrowSeen);
    EXPECT_EQ(contains(walk.surfaces, wide.get()), c.wideSeen);
  }
  // A count of 1 leaves just the fixture's own reference, so the walks above kept none.
  EXPECT_EQ(referencesHeld(narrow.get()), 1u);
  EXPECT_EQ(referencesHeld(wide.get()), 1u);

  Walk first;
  first.stopAfter = 1;
  ASSERT_EQ(directDraw->EnumSurfaces(DDENUMSURFACES_ALL | DDENUMSURFACES_DOESEXIST, NULL, &first, collectSurface),
            DD_OK);
  EXPECT_EQ(first.surfaces.size(), 1u);
}

TEST_F(SurfaceWalk, EnumSurfacesRefusesFlagsThatDoNotNameOneWalk) {
  Walk walk;
  struct Case {
    const char* name;
    DWORD flags;
    LPDDENUMSURFACESCALLBACK7 callback;
  } cases[] = {
      {"all without existence", DDENUMSURFACES_ALL, collectSurface},
      {"all that can be created", DDENUMSURFACES_ALL | DDENUMSURFACES_CANBECREATED, collectSurface},
      {"no callback", DDENUMSURFACES_ALL | DDENUMSURFACES_DOESEXIST, NULL},
  };
  // A walk must name both which surfaces it wants and that they exist, and must have a callback.
  // The shared record staying empty shows that no refused call reached collectSurface.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(directDraw->EnumSurfaces(c.flags, NULL, &walk, c.callback), DDERR_INVALIDPARAMS);
  }
  EXPECT_TRUE(walk.surfaces.empty());
}

TEST_F(SurfaceWalk, RestoreAllSurfacesLeavesEverySurfaceUsable) {
  // Nothing in this test makes a surface lost, so this covers the call when there is nothing to
  // bring back.
  ASSERT_EQ(directDraw->RestoreAllSurfaces(), DD_OK);
  EXPECT_EQ(narrow->IsLost(), DD_OK);
  EXPECT_EQ(wide->IsLost(), DD_OK);
}

}  // namespace
}  // namespace directdraw_test
