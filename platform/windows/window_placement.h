// Moving, sizing, minimising and maximising windows, and telling their procedures what
// changed. Called without the window system's lock: the procedures run inside.
#pragma once

#include "host/window_messages.h"
#include "window_table.h"

namespace platform::windows {

enum class ShowState { Normal, Minimized, Maximized };

ShowState showStateOf(const Window& window);
// The client area that the window's frame leaves at its rectangle (empty when minimised).
RECT clientAreaOf(const Window& window);

// Puts the window at `rect`. The frame is measured again when `frameMayHaveChanged`, else the
// client area moves with the window. WM_MOVE follows when the client area moved, WM_SIZE when
// its size changed or when `sizeMessageAnyway`.
void placeWindow(HWND window, const RECT& rect, bool frameMayHaveChanged, bool sizeMessageAnyway);

// Minimises, maximises or restores, with WM_SIZE of the new state.
void changeShowState(HWND window, ShowState target);

// What CreateWindowExA reports before it returns.
void sendInitialSizeAndMove(HWND window);

}  // namespace platform::windows
