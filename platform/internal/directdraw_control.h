// What a display may do to DirectDraw's objects from outside the program.
#pragma once

namespace platform::directdraw {

// The display was taken away: every surface of the session is lost until restored.
void loseAllSurfaces();

}  // namespace platform::directdraw
