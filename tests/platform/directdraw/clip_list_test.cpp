// The clipper's list: SetClipList and GetClipList with RGNDATA (kept banded as a region),
// size queries and buffers too small, the window's visible area once a window is set,
// IsClipListChanged, and Blt clipped to every rectangle of the list.
#include <cstring>
#include <string>

#include "directdraw_fixture.h"

namespace directdraw_test {
namespace {

// Each test packs rectangles with listOf, hands them to a clipper through a cast to LPRGNDATA, and
// checks what comes back, either as text from textOf or as pixels read from a clipped surface.
// This struct has the layout of RGNDATA, a header followed directly by its rectangles, so one type
// serves both as the list given and as the buffer answered into. The room for eight rectangles is
// fixed, which bounds both uses.
struct ClipList {
  RGNDATAHEADER header;
  RECT rectangles[8];
};

// Takes at most eight rectangles; the count is not checked here. rcBound stays zero, so bounds
// that come back filled were worked out from the rectangles.
ClipList listOf(std::initializer_list<RECT> rectangles) {
  ClipList list = {};
  list.header.dwSize = sizeof(RGNDATAHEADER);
  list.header.iType = RDH_RECTANGLES;
  list.header.nCount = static_cast<DWORD>(rectangles.size());
  // Counts the rectangles alone, without the header: two of them give 32 bytes.
  list.header.nRgnSize = static_cast<DWORD>(rectangles.size() * sizeof(RECT));
  DWORD i = 0;
  for (const RECT& each : rectangles) list.rectangles[i++] = each;
  return list;
}

std::string textOf(const RECT& rect) {
  return std::to_string(rect.left) + "," + std::to_string(rect.top) + "," + std::to_string(rect.right) + "," +
         std::to_string(rect.bottom);
}

// Every rectangle is followed by a space, the last one too, so expected texts must end in one.
std::string textOf(const ClipList& list) {
  std::string text;
  for (DWORD i = 0; i < list.header.nCount; ++i) text += textOf(list.rectangles[i]) + " ";
  return text;
}

// A failed creation is recorded without ending the test, because ASSERT macros need a function
// returning void.
Ref<IDirectDrawClipper> makeClipper() {
  IDirectDrawClipper* made = nullptr;
  EXPECT_EQ(DirectDrawCreateClipper(0, &made, NULL), DD_OK);
  return Ref<IDirectDrawClipper>(made);
}

TEST(ClipList, IsKeptAsARegionInBandsAndAnsweredWithItsSize) {
  Ref<IDirectDrawClipper> clipper = makeClipper();
  ASSERT_TRUE(clipper);
  DWORD size = 0;
  EXPECT_EQ(clipper->GetClipList(NULL, NULL, &size), DDERR_NOCLIPLIST);
  ClipList given = listOf({{0, 0, 4, 4}, {6, 2, 10, 8}});
  ASSERT_EQ(clipper->SetClipList(reinterpret_cast<LPRGNDATA>(&given), 0), DD_OK);
  ASSERT_EQ(clipper->GetClipList(NULL, NULL, &size), DD_OK);
  // Two rectangles go in and four come out, since the edges at rows 2 and 4 cut both: 32 bytes of
  // header and 4 * 16 make 96.
  EXPECT_EQ(size, sizeof(RGNDATAHEADER) + 4 * sizeof(RECT));
  ClipList answered = {};
  // Carries the buffer's capacity in and the bytes used out: 160 becomes 96.
  DWORD room = sizeof answered;
  ASSERT_EQ(clipper->GetClipList(NULL, reinterpret_cast<LPRGNDATA>(&answered), &room), DD_OK);
  EXPECT_EQ(room, size);
  EXPECT_EQ(answered.header.dwSize, sizeof(RGNDATAHEADER));
  EXPECT_EQ(answered.header.iType, static_cast<DWORD>(RDH_RECTANGLES));
  EXPECT_EQ(answered.header.nRgnSize, 4 * sizeof(RECT));
  EXPECT_EQ(textOf(answered.header.rcBound), "0,0,10,8");
  // Rows from the top, each row's rectangles from the left: the two overlap in rows 2 to 4.
  EXPECT_EQ(textOf(answered), "0,0,4,2 0,2,4,4 6,2,10,4 6,4,10,8 ");
  // Only the part inside a rectangle the caller names.
  RECT within = {2, 2, 8, 6};
  // The previous call lowered room to the size it used, so the full capacity is set again.
  room = sizeof answered;
  ASSERT_EQ(clipper->GetClipList(&within, reinterpret_cast<LPRGNDATA>(&answered), &room), DD_OK);
  // The band 0,0,4,2 ends where the named rectangle begins and drops out; the other three are cut
  // to it.
  EXPECT_EQ(textOf(answered), "2,2,4,4 6,2,8,4 6,4,8,6 ");
  // A null list takes it away.
  ASSERT_EQ(clipper->SetClipList(NULL, 0), DD_OK);
  EXPECT_EQ(clipper->GetClipList(NULL, NULL, &size), DDERR_NOCLIPLIST);
}

TEST(ClipList, ABufferTooSmallIsRefused) {
  // Documented: DDERR_REGIONTOOSMALL. Wine answers DD_OK and a size of 0.
  if (runningOnWine()) GTEST_SKIP() << "Wine does not refuse a buffer too small for the clip list";
  Ref<IDirectDrawClipper> clipper = makeClipper();
  ClipList given = listOf({{0, 0, 4, 4}});
  ASSERT_EQ(clipper->SetClipList(reinterpret_cast<LPRGNDATA>(&given), 0), DD_OK);
  ClipList answered = {};
  // One rectangle needs 32 + 16 bytes, so 47 is the largest size that must still be refused.
  DWORD room = sizeof(RGNDATAHEADER) + sizeof(RECT) - 1;
  EXPECT_EQ(clipper->GetClipList(NULL, reinterpret_cast<LPRGNDATA>(&answered), &room), DDERR_REGIONTOOSMALL);
}

TEST(ClipList, AWindowsClipperAnswersItsClientAreaOnScreenAndTakesNoList) {
  HWND window = makePopupWindow(40, 30, 200, 100);
  Ref<IDirectDrawClipper> clipper = makeClipper();
  ASSERT_EQ(clipper->SetHWnd(0, window), DD_OK);
  ClipList given = listOf({{0, 0, 4, 4}});
  EXPECT_EQ(clipper->SetClipList(reinterpret_cast<LPRGNDATA>(&given), 0), DDERR_CLIPPERISUSINGHWND);
  DWORD size = 0;
  ASSERT_EQ(clipper->GetClipList(NULL, NULL, &size), DD_OK);
  // A single rectangle is expected only while nothing covers the window; an overlapping one would
  // split the visible area.
  EXPECT_EQ(size, sizeof(RGNDATAHEADER) + sizeof(RECT));
  ClipList answered = {};
  DWORD room = sizeof answered;
  ASSERT_EQ(clipper->GetClipList(NULL, reinterpret_cast<LPRGNDATA>(&answered), &room), DD_OK);
  // Client coordinates start at 0,0, so right and bottom are the width and height to add to the
  // screen origin.
  POINT origin = {0, 0};
  ClientToScreen(window, &origin);
  RECT client = {};
  GetClientRect(window, &client);
  EXPECT_EQ(textOf(answered), textOf(RECT{origin.x, origin.y, origin.x + client.right, origin.y + client.bottom}) + " ");
  // Starts as TRUE so that the FALSE expected next has to come from the call.
  BOOL changed = TRUE;
  EXPECT_EQ(clipper->IsClipListChanged(&changed), DD_OK);
  EXPECT_FALSE(changed);
  // Skipped on Wine: its IsClipListChanged always answers FALSE.
  if (!runningOnWine()) {
    // Only the left edge moves, from 40 to 60. The first query afterwards reports the change and
    // uses it up, so the second answers FALSE.
    SetWindowPos(window, NULL, 60, 30, 200, 100, SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(clipper->IsClipListChanged(&changed), DD_OK);
    EXPECT_TRUE(changed);
    EXPECT_EQ(clipper->IsClipListChanged(&changed), DD_OK);
    EXPECT_FALSE(changed);
  }
  DestroyWindow(window);
}

TEST(ClipList, BltFillsAndCopiesOnlyInsideEveryRectangleAndBltFastIsRefused) {
  Ref<IDirectDraw7> directDraw = makeDirectDraw();
  DDPIXELFORMAT format = rgb565Format();
  Ref<IDirectDrawSurface7> target = makeSurface(directDraw.get(), 12, 10, &format);
  Ref<IDirectDrawSurface7> source = makeSurface(directDraw.get(), 12, 10, &format);
  IDirectDrawClipper* made = nullptr;
  ASSERT_EQ(directDraw->CreateClipper(0, &made, NULL), DD_OK);
  Ref<IDirectDrawClipper> clipper(made);
  ClipList given = listOf({{0, 0, 4, 4}, {6, 2, 10, 8}});
  ASSERT_EQ(clipper->SetClipList(reinterpret_cast<LPRGNDATA>(&given), 0), DD_OK);
  ASSERT_EQ(target->SetClipper(clipper.get()), DD_OK);
  writePixels(source.get(), std::vector<uint32_t>(12 * 10, 0x0F0F));
  struct Case {
    const char* name;
    bool copy;
    uint32_t drawn;
  } cases[] = {{"fill", false, 0xFFFF}, {"copy", true, 0x0F0F}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clearing for each case keeps the fill's pixels from being taken for the copy's.
    writePixels(target.get(), std::vector<uint32_t>(12 * 10, 0));
    DDBLTFX fill = {};
    fill.dwSize = sizeof fill;
    fill.dwFillColor = 0xFFFF;
    RECT everywhere = {0, 0, 12, 10};
    HRESULT result = c.copy ? target->Blt(&everywhere, source.get(), NULL, DDBLT_WAIT, NULL)
                            : target->Blt(NULL, NULL, NULL, DDBLT_COLORFILL | DDBLT_WAIT, &fill);
    ASSERT_EQ(result, DD_OK);
    std::vector<uint32_t> pixels = readPixels(target.get());
    for (int y = 0; y < 10; ++y) {
      for (int x = 0; x < 12; ++x) {
        // Right and bottom edges are exclusive: 3,3 is drawn and 4,4 is not, 6,2 is drawn and 10,8
        // is not.
        bool inside = (x < 4 && y < 4) || (x >= 6 && x < 10 && y >= 2 && y < 8);
        EXPECT_EQ(pixels[static_cast<size_t>(y) * 12 + x] & 0xFFFF, inside ? c.drawn : 0u) << x << "," << y;
      }
    }
  }
  // The clipper is still attached here, and that alone makes BltFast refuse.
  EXPECT_EQ(target->BltFast(0, 0, source.get(), NULL, DDBLTFAST_WAIT), DDERR_BLTFASTCANTCLIP);
  target->SetClipper(NULL);
}

}  // namespace
}  // namespace directdraw_test
