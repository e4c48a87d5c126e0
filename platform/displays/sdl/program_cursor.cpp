/*
 * Turns cursor shapes into SDL cursors the first time they are shown and reuses them afterwards.
 * The map is keyed by the shape's address, not its content, so a shape must stay in place and
 * unchanged while its cursor is kept. freeAll() empties the map, after which shapes are made anew.
 */
#include "program_cursor.h"

#include "without_throwing.h"

namespace platform::displays {
namespace {

// SDL has no upward arrow: the plain arrow stands in for it.
SDL_SystemCursor systemCursorOf(WORD stockId) {
  switch (stockId) {
    case 32513:
      return SDL_SYSTEM_CURSOR_IBEAM;
    case 32514:
      return SDL_SYSTEM_CURSOR_WAIT;
    case 32515:
      return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case 32642:
      return SDL_SYSTEM_CURSOR_SIZENWSE;
    case 32643:
      return SDL_SYSTEM_CURSOR_SIZENESW;
    case 32644:
      return SDL_SYSTEM_CURSOR_SIZEWE;
    case 32645:
      return SDL_SYSTEM_CURSOR_SIZENS;
    case 32646:
      return SDL_SYSTEM_CURSOR_SIZEALL;
    case 32648:
      return SDL_SYSTEM_CURSOR_NO;
    case 32649:
      return SDL_SYSTEM_CURSOR_HAND;
    case 32650:
      return SDL_SYSTEM_CURSOR_WAITARROW;
  }
  // Any id not listed, the upward arrow's included, ends here.
  return SDL_SYSTEM_CURSOR_ARROW;
}

SDL_Cursor* make(const CursorShape& shape) {
  // A nonzero stock id wins; the pixels are used only when it is 0.
  if (shape.stockId != 0) return SDL_CreateSystemCursor(systemCursorOf(shape.stockId));
  // SDL copies the pixels; the surface only lends them for the call.
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(shape.pixels.data()), shape.width,
                                                            shape.height, 32, shape.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!picture) return nullptr;
  SDL_Cursor* cursor = SDL_CreateColorCursor(picture, shape.hotX, shape.hotY);
  SDL_FreeSurface(picture);
  return cursor;
}

}  // namespace

void ProgramCursor::freeAll() {
  for (const auto& entry : made) SDL_FreeCursor(entry.second);
  // Emptying the map lets the destructor call freeAll() again without freeing a cursor twice.
  made.clear();
}

bool ProgramCursor::show(const CursorShape& shape) {
  auto found = made.find(&shape);
  if (found == made.end()) {
    SDL_Cursor* cursor = make(shape);
    if (!cursor) return false;
    // Inserting allocates and may throw. Until the map holds the cursor nothing else owns it, so a
    // failed insertion frees it here.
    const bool kept = withoutThrowing([&] { found = made.emplace(&shape, cursor).first; return true; }, [] { return false; });
    if (!kept) {
      SDL_FreeCursor(cursor);
      return false;
    }
  }
  SDL_SetCursor(found->second);
  return true;
}

}  // namespace platform::displays
