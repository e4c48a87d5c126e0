// The program's cursor as an SDL cursor: the system's own shapes as SDL's system cursors,
// pictures from the program's resources as colour cursors. Each is made once and kept.
#pragma once

#include <SDL.h>

#include <map>

#include "cursor_shape.h"

namespace platform::displays {

class ProgramCursor {
 public:
  ProgramCursor() = default;
  ProgramCursor(const ProgramCursor&) = delete;
  ProgramCursor& operator=(const ProgramCursor&) = delete;
  ~ProgramCursor() { freeAll(); }
  // Before SDL's video ends, which frees every cursor itself.
  void freeAll();

  // Makes `shape` SDL's cursor; false when SDL could not make it (the cursor stays as it was).
  bool show(const CursorShape& shape);

 private:
  std::map<const CursorShape*, SDL_Cursor*> made;
};

}  // namespace platform::displays
