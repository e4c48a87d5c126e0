// The software DirectDraw's test seams: forced failures, busy flips and blits, lost surfaces,
// refused modes, the factory hook, and the count of live objects that shows what was freed.
#include <gtest/gtest.h>

#include <functional>

#include "directdraw_fixture.h"
#include "testing/directdraw.h"

namespace directdraw_test {
namespace {

using platform::testing::DirectDrawCall;

class DirectDrawInjection : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::testing::resetDirectDrawTesting();
    window = makePopupWindow(0, 0, 800, 600);
  }
  // Clears the hooks first, so that a forced failure or a factory left by one test cannot reach
  // the next. Ref locals of the test are gone by this time; raw pointers must have been released
  // by hand.
  void TearDown() override {
    platform::testing::resetDirectDrawTesting();
    DestroyWindow(window);
    EXPECT_EQ(platform::testing::liveDirectDrawObjects().total(), 0) << "a test left DirectDraw objects alive";
  }

  // Exclusive 800x600x16 with a flipping chain; the caller releases all three.
  void openFullScreen(IDirectDraw7*& directDraw, IDirectDrawSurface7*& front, IDirectDrawSurface7*& back) {
    ASSERT_EQ(DirectDrawCreateEx(NULL, reinterpret_cast<void**>(&directDraw), IID_IDirectDraw7, NULL), DD_OK);
    ASSERT_EQ(directDraw->SetCooperativeLevel(window, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE), DD_OK);
    ASSERT_EQ(directDraw->SetDisplayMode(800, 600, 16, 0, 0), DD_OK);
    DDSURFACEDESC2 description{};
    description.dwSize = sizeof description;
    description.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    description.dwBackBufferCount = 1;
    description.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX | DDSCAPS_3DDEVICE;
    ASSERT_EQ(directDraw->CreateSurface(&description, &front, NULL), DD_OK);
    DDSCAPS2 caps{};
    caps.dwCaps = DDSCAPS_BACKBUFFER;
    ASSERT_EQ(front->GetAttachedSurface(&caps, &back), DD_OK);
  }

  static void fill(IDirectDrawSurface7* surface, DWORD value) {
    DDBLTFX effects{};
    effects.dwSize = sizeof effects;
    effects.dwFillColor = value;
    ASSERT_EQ(surface->Blt(NULL, NULL, NULL, DDBLT_COLORFILL | DDBLT_WAIT, &effects), DD_OK);
  }

  HWND window = NULL;
};

TEST_F(DirectDrawInjection, TheChainLivesUntilItsFrontsLastReleaseWhateverTheBackBufferHolds) {
  IDirectDraw7* directDraw = nullptr;
  IDirectDrawSurface7 *front = nullptr, *back = nullptr;
  openFullScreen(directDraw, front, back);
  EXPECT_EQ(platform::testing::liveDirectDrawObjects().surfaces, 2);

  // As the Screen does: a second reference on the back buffer, of which one is given back.
  back->AddRef();
  // The two left are what it had before AddRef, one of them from GetAttachedSurface. Releasing the
  // front frees both surfaces all the same, so back is dangling from there on and is not touched
  // again.
  EXPECT_EQ(back->Release(), 2u);
  EXPECT_EQ(platform::testing::liveDirectDrawObjects().surfaces, 2);
  EXPECT_EQ(front->Release(), 0u);
  EXPECT_EQ(platform::testing::liveDirectDrawObjects().surfaces, 0);

  EXPECT_EQ(platform::testing::liveDirectDrawObjects().directDraws, 1);
  EXPECT_EQ(directDraw->Release(), 0u);
  EXPECT_EQ(platform::testing::liveDirectDrawObjects().total(), 0);
}

TEST_F(DirectDrawInjection, EveryKindOfObjectIsCountedUntilItsLastRelease) {
  Ref<IDirectDraw7> directDraw = makeDirectDraw();
  PALETTEENTRY entries[256] = {};
  IDirectDrawPalette* palette = nullptr;
  IDirectDrawClipper* clipper = nullptr;
  ASSERT_EQ(directDraw->CreatePalette(DDPCAPS_8BIT, entries, &palette, NULL), DD_OK);
  ASSERT_EQ(directDraw->CreateClipper(0, &clipper, NULL), DD_OK);
  DDPIXELFORMAT indexed = indexed8Format();
  Ref<IDirectDrawSurface7> surface = makeSurface(directDraw.get(), 4, 4, &indexed);
  ASSERT_EQ(surface->SetPalette(palette), DD_OK);
  ASSERT_EQ(surface->SetClipper(clipper), DD_OK);
  // Gives back the test's own references. The counts of 1 that follow rest on the surface alone,
  // so when it goes, the palette and the clipper go with it.
  palette->Release();
  clipper->Release();
  platform::testing::LiveDirectDrawObjects live = platform::testing::liveDirectDrawObjects();
  EXPECT_EQ(live.directDraws, 1);
  EXPECT_EQ(live.surfaces, 1);
  EXPECT_EQ(live.clippers, 1);
  EXPECT_EQ(live.palettes, 1);
  surface.reset();
  live = platform::testing::liveDirectDrawObjects();
  EXPECT_EQ(live.clippers + live.palettes + live.surfaces, 0);
}

TEST_F(DirectDrawInjection, OnlyTheNthCallOfAnOperationFailsWithTheGivenCode) {
  Ref<IDirectDraw7> directDraw = makeDirectDraw();
  Ref<IDirectDrawSurface7> source = makeSurface(directDraw.get(), 4, 4);
  Ref<IDirectDrawSurface7> target = makeSurface(directDraw.get(), 4, 4);
  DDBLTFX effects{};
  effects.dwSize = sizeof effects;
  DDSURFACEDESC2 offscreen = offscreenDescription(4, 4);
  PALETTEENTRY entries[256] = {};
  // Each row pairs an operation with a call that triggers it once and releases what it made, so
  // repeating a row leaves the number of live objects as it was.
  struct Case {
    DirectDrawCall call;
    std::function<HRESULT()> make;
  } cases[] = {
      {DirectDrawCall::Blt, [&] { return target->Blt(NULL, NULL, NULL, DDBLT_COLORFILL, &effects); }},
      {DirectDrawCall::BltFast, [&] { return target->BltFast(0, 0, source.get(), NULL, DDBLTFAST_NOCOLORKEY); }},
      {DirectDrawCall::SetCooperativeLevel, [&] { return directDraw->SetCooperativeLevel(NULL, DDSCL_NORMAL); }},
      {DirectDrawCall::CreateSurface,
       [&] {
         IDirectDrawSurface7* made = nullptr;
         HRESULT result = directDraw->CreateSurface(&offscreen, &made, NULL);
         if (made) made->Release();
         return result;
       }},
      {DirectDrawCall::CreatePalette,
       [&] {
         IDirectDrawPalette* made = nullptr;
         HRESULT result = directDraw->CreatePalette(DDPCAPS_8BIT, entries, &made, NULL);
         if (made) made->Release();
         return result;
       }},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.call));
    // Counting starts here: of the three calls below, the second gets DDERR_OUTOFMEMORY. Earlier
    // calls, such as the CreateSurface behind source and target, do not count.
    platform::testing::failCall(c.call, 2, DDERR_OUTOFMEMORY);
    EXPECT_EQ(c.make(), DD_OK) << "the first call";
    // Taken after the first call, whose object is already released, so an object made and lost by
    // the failing call would raise the total.
    platform::testing::LiveDirectDrawObjects before = platform::testing::liveDirectDrawObjects();
    EXPECT_EQ(c.make(), DDERR_OUTOFMEMORY);
    EXPECT_EQ(platform::testing::liveDirectDrawObjects().total(), before.total()) << "nothing was made";
    EXPECT_EQ(c.make(), DD_OK) << "only the n-th call fails";
  }
}

TEST_F(DirectDrawInjection, AFailedCallLeavesThePixelsAlone) {
  Ref<IDirectDraw7> directDraw = makeDirectDraw();
  Ref<IDirectDrawSurface7> source = makeSurface(directDraw.get(), 4, 4);
  Ref<IDirectDrawSurface7> target = makeSurface(directDraw.get(), 4, 4);
  fill(source.get(), 0x1111);
  fill(target.get(), 0x2222);
  // Both failures wait at the same time, each for its own operation. They are set after the fills,
  // since fill goes through Blt and would use one up.
  platform::testing::failCall(DirectDrawCall::BltFast, 1, DDERR_GENERIC);
  platform::testing::failCall(DirectDrawCall::Blt, 1, DDERR_SURFACEBUSY);
  EXPECT_EQ(target->BltFast(0, 0, source.get(), NULL, DDBLTFAST_NOCOLORKEY), DDERR_GENERIC);
  // DDBLT_WAIT waits out DDERR_WASSTILLDRAWING; another code, such as DDERR_SURFACEBUSY, comes
  // straight back.
  EXPECT_EQ(target->Blt(NULL, source.get(), NULL, DDBLT_WAIT, NULL), DDERR_SURFACEBUSY);
  EXPECT_EQ(readPixels(target.get()), std::vector<uint32_t>(16, 0x2222));
}

TEST_F(DirectDrawInjection, ABusyFlipAnswersStillDrawingUntilItIsAcceptedUnlessTheCallerWaits) {
  IDirectDraw7* directDraw = nullptr;
  IDirectDrawSurface7 *front = nullptr, *back = nullptr;
  openFullScreen(directDraw, front, back);
  fill(front, 0x1111);
  fill(back, 0x2222);

  // The next three flips are refused, each using up one answer, and the fourth goes through.
  // Reading the front in between shows that a refusal swaps no pixels.
  platform::testing::answerStillDrawing(DirectDrawCall::Flip, 3);
  for (int attempt = 0; attempt < 3; ++attempt) {
    EXPECT_EQ(front->Flip(NULL, 0), DDERR_WASSTILLDRAWING);
    EXPECT_EQ(readPixels(front)[0], 0x1111u) << "a busy flip shows nothing new";
  }
  EXPECT_EQ(front->Flip(NULL, 0), DD_OK);
  EXPECT_EQ(readPixels(front)[0], 0x2222u);

  // The last flip left 0x2222 in front and 0x1111 behind it. The waiting flip goes through all
  // five answers within one call and swaps the two back; the plain flip after it succeeds because
  // no answer is left.
  platform::testing::answerStillDrawing(DirectDrawCall::Flip, 5);
  EXPECT_EQ(front->Flip(NULL, DDFLIP_WAIT), DD_OK);
  EXPECT_EQ(readPixels(front)[0], 0x1111u);
  EXPECT_EQ(front->Flip(NULL, 0), DD_OK) << "the wait used up every busy answer";

  back->Release();
  front->Release();
  directDraw->Release();
}

TEST_F(DirectDrawInjection, ABusyBltAnswersStillDrawingUnlessTheCallerWaits) {
  Ref<IDirectDraw7> directDraw = makeDirectDraw();
  Ref<IDirectDrawSurface7> surface = makeSurface(directDraw.get(), 4, 4);
  fill(surface.get(), 0x1111);
  DDBLTFX effects{};
  effects.dwSize = sizeof effects;
  effects.dwFillColor = 0x2222;
  // Two answers: the plain Blt takes the first and returns, the waiting Blt takes the second and
  // then fills. The pixel stays 0x1111 between them.
  platform::testing::answerStillDrawing(DirectDrawCall::Blt, 2);
  EXPECT_EQ(surface->Blt(NULL, NULL, NULL, DDBLT_COLORFILL, &effects), DDERR_WASSTILLDRAWING);
  EXPECT_EQ(readPixels(surface.get())[0], 0x1111u);
  EXPECT_EQ(surface->Blt(NULL, NULL, NULL, DDBLT_COLORFILL | DDBLT_WAIT, &effects), DD_OK);
  EXPECT_EQ(readPixels(surface.get())[0], 0x2222u);
}

TEST_F(DirectDrawInjection, LostSurfacesRefuseTheirOperationsUntilRestoredAndKeepTheirPixels) {
  IDirectDraw7* directDraw = nullptr;
  IDirectDrawSurface7 *front = nullptr, *back = nullptr;
  openFullScreen(directDraw, front, back);
  Ref<IDirectDrawSurface7> picture = makeSurface(directDraw, 8, 8);
  fill(picture.get(), 0x4444);
  fill(back, 0x5555);

  platform::testing::loseAllSurfaces();
  DDBLTFX effects{};
  effects.dwSize = sizeof effects;
  DDSURFACEDESC2 description{};
  description.dwSize = sizeof description;
  HDC dc = NULL;
  // The rows cover flipping, drawing and both ways to reach pixels directly. In the BltFast row
  // source and target are both lost; the case of a lost target alone follows below.
  struct Case {
    const char* name;
    std::function<HRESULT()> call;
  } cases[] = {
      {"Flip", [&] { return front->Flip(NULL, 0); }},
      {"Blt colour fill", [&] { return back->Blt(NULL, NULL, NULL, DDBLT_COLORFILL, &effects); }},
      {"BltFast from a lost source", [&] { return back->BltFast(0, 0, picture.get(), NULL, 0); }},
      {"Lock", [&] { return picture->Lock(NULL, &description, DDLOCK_WAIT, NULL); }},
      {"GetDC", [&] { return picture->GetDC(&dc); }},
      {"IsLost", [&] { return back->IsLost(); }},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.call(), DDERR_SURFACELOST);
  }

  // An offscreen surface is restored by itself. The BltFast after it has a good source and a lost
  // target, so one lost side is enough to refuse it.
  EXPECT_EQ(picture->Restore(), DD_OK);
  EXPECT_EQ(back->BltFast(0, 0, picture.get(), NULL, 0), DDERR_SURFACELOST) << "the chain is still lost";
  // One call on the front brings back the whole chain, and the 0x5555 filled before the loss is
  // still there. DirectDraw in general promises nothing about the contents of a restored surface;
  // this test pins down the software one.
  EXPECT_EQ(front->Restore(), DD_OK);
  EXPECT_EQ(back->IsLost(), DD_OK) << "restoring the front restores its chain";
  EXPECT_EQ(readPixels(back)[0], 0x5555u);
  EXPECT_EQ(back->BltFast(0, 0, picture.get(), NULL, 0), DD_OK);
  EXPECT_EQ(front->Flip(NULL, 0), DD_OK);

  // Released by hand before directDraw; left to its scope, the Ref would go after the last line
  // instead.
  picture.reset();
  back->Release();
  front->Release();
  directDraw->Release();
}

TEST_F(DirectDrawInjection, RestoreAllSurfacesRestoresEveryChainAndSurfaceOfItsObjectOnly) {
  IDirectDraw7* directDraw = nullptr;
  IDirectDrawSurface7 *front = nullptr, *back = nullptr;
  openFullScreen(directDraw, front, back);
  Ref<IDirectDrawSurface7> picture = makeSurface(directDraw, 8, 8);
  // A second object with its own surface. loseAllSurfaces reaches both objects, RestoreAllSurfaces
  // just the one it is called on.
  Ref<IDirectDraw7> otherObject = makeDirectDraw();
  Ref<IDirectDrawSurface7> otherPicture = makeSurface(otherObject.get(), 8, 8);

  platform::testing::loseAllSurfaces();
  ASSERT_EQ(directDraw->RestoreAllSurfaces(), DD_OK);
  EXPECT_EQ(front->IsLost(), DD_OK);
  EXPECT_EQ(back->IsLost(), DD_OK);
  EXPECT_EQ(picture->IsLost(), DD_OK);
  EXPECT_EQ(otherPicture->IsLost(), DDERR_SURFACELOST);

  picture.reset();
  back->Release();
  front->Release();
  directDraw->Release();
}

TEST_F(DirectDrawInjection, ARefusedModeGivesItsCodeAndChangesNothing) {
  Ref<IDirectDraw7> directDraw = makeDirectDraw();
  ASSERT_EQ(directDraw->SetCooperativeLevel(window, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE), DD_OK);
  int width = GetSystemMetrics(SM_CXSCREEN);
  // Without a code the refusal answers DDERR_INVALIDMODE; the second one names its own.
  platform::testing::refuseDisplayMode(800, 600, 16);
  platform::testing::refuseDisplayMode(640, 480, 8, DDERR_UNSUPPORTEDMODE);
  EXPECT_EQ(directDraw->SetDisplayMode(800, 600, 16, 0, 0), DDERR_INVALIDMODE);
  EXPECT_EQ(directDraw->SetDisplayMode(640, 480, 8, 0, 0), DDERR_UNSUPPORTEDMODE);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), width);
  // Differs from the first refused mode in depth alone, so a refusal has to match width, height
  // and bits together.
  EXPECT_EQ(directDraw->SetDisplayMode(800, 600, 32, 0, 0), DD_OK) << "other modes still work";
  // Gives the display back before TearDown destroys the window that holds it.
  directDraw->SetCooperativeLevel(NULL, DDSCL_NORMAL);
}

TEST_F(DirectDrawInjection, WithoutADisplayTheCommonModesAtEightSixteenAndThirtyTwoBitsAreOffered) {
  Ref<IDirectDraw7> directDraw = makeDirectDraw();
  ASSERT_EQ(directDraw->SetCooperativeLevel(window, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE), DD_OK);
  // The accepted rows use each depth once. The refused ones miss by a single property: 24 bits at
  // a size that works with 16, and 601 lines where 600 works.
  struct Case {
    DWORD width, height, bits;
    HRESULT expected;
  } cases[] = {
      {640, 480, 8, DD_OK},        {800, 600, 16, DD_OK},           {1024, 768, 32, DD_OK},
      {800, 600, 24, DDERR_INVALIDMODE}, {800, 601, 16, DDERR_INVALIDMODE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << "x" << c.bits);
    EXPECT_EQ(directDraw->SetDisplayMode(c.width, c.height, c.bits, 0, 0), c.expected);
  }
  directDraw->SetCooperativeLevel(NULL, DDSCL_NORMAL);
}

TEST_F(DirectDrawInjection, TheFactoryHookReplacesWhatDirectDrawCreateExMakes) {
  IDirectDraw7* replacement = nullptr;
  ASSERT_EQ(DirectDrawCreateEx(NULL, reinterpret_cast<void**>(&replacement), IID_IDirectDraw7, NULL), DD_OK);
  // Adds a reference because the caller gets one of its own to release. The hook captures
  // replacement by reference, so that variable has to outlive it.
  platform::testing::setDirectDrawFactory([&](GUID*, LPVOID* made, REFIID, IUnknown*) {
    replacement->AddRef();
    *made = replacement;
    return DD_OK;
  });
  void* made = nullptr;
  EXPECT_EQ(DirectDrawCreateEx(NULL, &made, IID_IDirectDraw7, NULL), DD_OK);
  EXPECT_EQ(made, replacement);
  static_cast<IDirectDraw7*>(made)->Release();

  // This factory fails without writing to made, which still holds the earlier pointer. No
  // reference comes with it, so nothing is released here.
  platform::testing::setDirectDrawFactory([](GUID*, LPVOID*, REFIID, IUnknown*) { return DDERR_NODIRECTDRAWHW; });
  EXPECT_EQ(DirectDrawCreateEx(NULL, &made, IID_IDirectDraw7, NULL), DDERR_NODIRECTDRAWHW);

  platform::testing::resetDirectDrawTesting();
  ASSERT_EQ(DirectDrawCreateEx(NULL, &made, IID_IDirectDraw7, NULL), DD_OK);
  // replacement is still alive at this point, so its address cannot have been reused, and the
  // inequality proves that a new object was made.
  EXPECT_NE(made, replacement);
  static_cast<IDirectDraw7*>(made)->Release();
  replacement->Release();
}

TEST_F(DirectDrawInjection, TheRecordListsCallsInOrderWithTheirResults) {
  Ref<IDirectDraw7> directDraw = makeDirectDraw();
  // Recording starts after directDraw exists and the list is read before its release, so neither
  // is in it. That leaves three entries: the failed create, the good create and the clipper's
  // release.
  platform::testing::recordDirectDrawCalls();
  platform::testing::failCall(DirectDrawCall::CreateClipper, 1, DDERR_OUTOFMEMORY);
  IDirectDrawClipper* clipper = nullptr;
  EXPECT_EQ(directDraw->CreateClipper(0, &clipper, NULL), DDERR_OUTOFMEMORY);
  ASSERT_EQ(directDraw->CreateClipper(0, &clipper, NULL), DD_OK);
  clipper->Release();

  std::vector<platform::testing::DirectDrawCallRecord> calls = platform::testing::recordedDirectDrawCalls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].call, DirectDrawCall::CreateClipper);
  EXPECT_EQ(calls[0].object, directDraw.get());
  EXPECT_EQ(calls[0].result, DDERR_OUTOFMEMORY);
  EXPECT_EQ(calls[1].result, DD_OK);
  EXPECT_EQ(calls[2].call, DirectDrawCall::Release);
  // The clipper is gone by now; just its address is compared.
  EXPECT_EQ(calls[2].object, clipper);
  // For Release the record holds the number of references left, not an HRESULT, so 0 marks the
  // last one.
  EXPECT_EQ(calls[2].result, 0);
  // Calls that were made to fail count as well.
  EXPECT_EQ(platform::testing::countDirectDrawCalls(DirectDrawCall::CreateClipper), 2);
}

}  // namespace
}  // namespace directdraw_test
