// The system's own icons, loaded with no instance.
#include "host/errors.h"
#include "host/window_messages.h"

namespace {

constexpr WORD firstStockIcon = 32512;
constexpr WORD stockIconCount = 6;

HICON__ stockIcons[stockIconCount];

}  // namespace

// A handle of its own for each stock icon; anything else is not found.
HICON WINAPI LoadIconA(HINSTANCE instance, LPCSTR iconName) {
  const WORD id = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(iconName));
  if (instance || !IS_INTRESOURCE(iconName) || id < firstStockIcon || id >= firstStockIcon + stockIconCount) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  return &stockIcons[id - firstStockIcon];
}
