/*
 * Builds the picture that a captured frame is compared with. The game's bitmaps are loaded once
 * into 5-6-5 pictures, and a frame is then painted in order: background, the actor's cell,
 * portrait. Painting goes through one copy routine that either fits a rectangle completely or
 * leaves the frame alone, and the comparison reports how many pixels differ and where the first
 * one is.
 */
#include "expected_frame.h"

#include <algorithm>

#include "win32.h"

namespace {

constexpr uint16_t key565 = 0x07E0;  // pure green
constexpr int screenWidth = 800;
constexpr int screenHeight = 600;

// The portrait as the program gets it: the platform stretches the file to 80 x 80 on load.
Picture565 loadStretchedFace(const std::string& path) {
  Picture565 face;
  HBITMAP bitmap = static_cast<HBITMAP>(
      LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 80, 80, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
  // The face stays 0 x 0 on failure, and composing a frame from it then simply draws no portrait.
  if (bitmap == nullptr) return face;
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  face.width = 80;
  face.height = 80;
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 80; ++x) {
      COLORREF colour = GetPixel(dc, x, y);
      face.pixels.push_back(to565({GetRValue(colour), GetGValue(colour), GetBValue(colour)}));
    }
  // GDI does not delete a bitmap that is still selected into a device context, so the old one goes
  // back first.
  SelectObject(dc, previous);
  DeleteDC(dc);
  DeleteObject(bitmap);
  return face;
}

// BltFast does not clip: a copy that does not fit the back buffer draws nothing.
void copy(Picture565& target, const Picture565& source, RECT from, int x, int y, bool keyed) {
  int width = from.right - from.left;
  int height = from.bottom - from.top;
  if (x < 0 || y < 0 || x + width > target.width || y + height > target.height) return;
  // This also drops a source that is too small: a 400 x 300 background asked for 800 x 600, or the
  // 0 x 0 picture of a file that could not be read.
  if (from.left < 0 || from.top < 0 || from.right > source.width || from.bottom > source.height) return;
  for (int row = 0; row < height; ++row) {
    const uint16_t* in = &source.pixels[static_cast<size_t>(from.top + row) * source.width + from.left];
    uint16_t* out = &target.pixels[static_cast<size_t>(y + row) * target.width + x];
    if (!keyed) {
      std::copy(in, in + width, out);
      continue;
    }
    for (int column = 0; column < width; ++column)
      if (in[column] != key565) out[column] = in[column];
  }
}

// Every mode other than Combo and Walk draws from the idle sheet.
const Picture565& sheetOf(const GameArt& art, int32_t mode) {
  if (mode == Combo) return art.comboSheet;
  if (mode == Walk) return art.walkSheet;
  return art.idleSheet;
}

}  // namespace

uint16_t to565(Rgb colour) {
  // For example {255, 128, 8} gives 31 << 11 | 32 << 5 | 1, which is 0xFC01.
  return static_cast<uint16_t>((colour.red >> 3) << 11 | (colour.green >> 2) << 5 | colour.blue >> 3);
}

Picture565 to565(const Image& image) {
  Picture565 picture;
  picture.width = image.width;
  picture.height = image.height;
  picture.pixels.resize(image.pixels.size());
  for (size_t i = 0; i < image.pixels.size(); ++i) picture.pixels[i] = to565(image.pixels[i]);
  return picture;
}

GameArt loadGameArt(const std::string& gameDirectory) {
  GameArt art;
  art.background = to565(readBmp24(gameDirectory + "/bg.bmp"));
  art.idleSheet = to565(readBmp24(gameDirectory + "/a.bmp"));
  art.comboSheet = to565(readBmp24(gameDirectory + "/b.bmp"));
  art.walkSheet = to565(readBmp24(gameDirectory + "/c.bmp"));
  art.face = loadStretchedFace(gameDirectory + "/face.bmp");
  return art;
}

Picture565 composeFrame(const GameArt& art, const ActorState& actor) {
  Picture565 frame;
  frame.width = screenWidth;
  frame.height = screenHeight;
  frame.pixels.assign(static_cast<size_t>(screenWidth) * screenHeight, 0);
  copy(frame, art.background, {0, 0, 800, 600}, 0, 0, false);
  // The actor comes after the background and before the portrait, so the portrait covers the actor
  // where they overlap.
  POINT at = actorDrawPoint(actor);
  copy(frame, sheetOf(art, actor.mode), actorSourceRect(actor), at.x, at.y, true);
  copy(frame, art.face, {0, 0, art.face.width, art.face.height}, 10, 10, true);
  return frame;
}

FrameDifference compareFrames(const Picture565& expected, const Picture565& actual) {
  FrameDifference difference;
  if (expected.width != actual.width || expected.height != actual.height) {
    // Sizes that differ give -1, so a test for a count of 0 fails here too.
    difference.count = -1;
    return difference;
  }
  if (expected.pixels == actual.pixels) return difference;
  // The count goes up only at a differing pixel, and the position is stored while it was still 0:
  // the topmost row wins, then the leftmost column.
  for (int y = 0; y < expected.height; ++y)
    for (int x = 0; x < expected.width; ++x)
      if (expected.at(x, y) != actual.at(x, y) && difference.count++ == 0) {
        difference.firstX = x;
        difference.firstY = y;
      }
  return difference;
}
