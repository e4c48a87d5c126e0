// The system's own icons and cursors, loaded with no instance.
#include "host/errors.h"
#include "host/window_messages.h"

namespace {

constexpr WORD firstStockId = 32512;
constexpr WORD stockIdCount = 160;

HICON__ stockIcons[stockIdCount];
HICON__ stockCursors[stockIdCount];

bool isStockIcon(WORD id) { return id >= 32512 && id <= 32517; }

bool isStockCursor(WORD id) { return (id >= 32512 && id <= 32516) || (id >= 32642 && id <= 32650 && id != 32647); }

// A handle of its own for each stock resource; anything else is not found.
HICON load(HINSTANCE instance, LPCSTR name, bool (*isStock)(WORD), HICON__* handles) {
  WORD id = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name));
  if (instance || !IS_INTRESOURCE(name) || !isStock(id)) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  return &handles[id - firstStockId];
}

}  // namespace

HICON WINAPI LoadIconA(HINSTANCE instance, LPCSTR iconName) {
  return load(instance, iconName, isStockIcon, stockIcons);
}

HCURSOR WINAPI LoadCursorA(HINSTANCE instance, LPCSTR cursorName) {
  return load(instance, cursorName, isStockCursor, stockCursors);
}
