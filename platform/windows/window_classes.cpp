/*
 * Keeps the registered window classes in one vector and answers for them by name or by atom.
 * Registering appends an entry with a fresh atom, and unregistering erases it once no window uses
 * it. Both take the window system's lock, while the lookups take none and walk the same vector, so
 * their callers must hold it. A registration or removal can invalidate iterators, so none may be
 * kept beyond the lock.
 */
#include "window_classes.h"

#include <string>
#include <vector>

#include "host/errors.h"
#include "everlasting.h"
#include "window_table.h"
#include "without_throwing.h"

namespace platform::windows {
namespace {

struct WindowClass {
  ATOM atom;
  std::string name;
  UINT style;
  WNDPROC procedure;
  HINSTANCE instance;
  HCURSOR cursor;
  HBRUSH background;
};

struct ClassTable {
  std::vector<WindowClass> classes;
  // Class atoms live in the string-atom range, as the platform's do.
  ATOM nextAtom = 0xC000;
};

ClassTable& table() {
  static Everlasting<ClassTable> classes;
  return *classes;
}

// Folds only the letters A to Z, whatever the locale. Both names must end together: "Edit" matches
// "EDIT" but not "EDITOR".
bool sameNameIgnoringCase(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return i == a.size() && !b[i];
}

bool namedBy(const WindowClass& windowClass, LPCSTR name) {
  // A class can also be named by its atom, passed as a small integer in place of the pointer. It
  // must be told apart first, because reading it as a string would follow an invalid address.
  if (IS_INTRESOURCE(name)) return windowClass.atom == static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(name));
  return sameNameIgnoringCase(windowClass.name, name);
}

// A module's own class first; a global class of any module after.
std::vector<WindowClass>::iterator lookUp(LPCSTR name, HINSTANCE instance) {
  auto& classes = table().classes;
  for (auto it = classes.begin(); it != classes.end(); ++it) {
    if (it->instance == instance && namedBy(*it, name)) return it;
  }
  for (auto it = classes.begin(); it != classes.end(); ++it) {
    if ((it->style & CS_GLOBALCLASS) && namedBy(*it, name)) return it;
  }
  return classes.end();
}

}  // namespace

// An unknown class gives atom 0, which no registered class gets from the counter's start at
// 0xC000.
WindowClassInfo findWindowClass(LPCSTR name, HINSTANCE instance) {
  auto found = lookUp(name, instance);
  if (found == table().classes.end()) return {0, nullptr};
  return {found->atom, found->procedure};
}

HCURSOR classCursor(ATOM atom) {
  for (const WindowClass& windowClass : table().classes) {
    if (windowClass.atom == atom) return windowClass.cursor;
  }
  return nullptr;
}

HBRUSH classBackground(ATOM atom) {
  for (const WindowClass& windowClass : table().classes) {
    if (windowClass.atom == atom) return windowClass.background;
  }
  return nullptr;
}

}  // namespace platform::windows

using namespace platform::windows;

ATOM WINAPI RegisterClassA(const WNDCLASSA* windowClass) {
  // A new class needs a real string for its name; an atom is accepted only when looking one up.
  if (!windowClass || !windowClass->lpszClassName || IS_INTRESOURCE(windowClass->lpszClassName)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return platform::failingWithoutMemory<ATOM>(0, [&]() -> ATOM {
    WindowSystemLock lock(windowSystemMutex());
    for (const WindowClass& existing : table().classes) {
    // Names need to be unique only within one module, so two modules may each register a class of
    // the same name.
    if (existing.instance == windowClass->hInstance &&
        sameNameIgnoringCase(existing.name, windowClass->lpszClassName)) {
      SetLastError(ERROR_CLASS_ALREADY_EXISTS);
      return 0;
    }
  }
    ATOM atom = table().nextAtom;
    table().classes.push_back({atom, windowClass->lpszClassName, windowClass->style, windowClass->lpfnWndProc,
                               windowClass->hInstance, windowClass->hCursor, windowClass->hbrBackground});
    // Counted up only after the entry is stored, so running out of memory uses up no atom. The
    // first class gets 0xC000, the next 0xC001.
    return table().nextAtom++;
  });
}

BOOL WINAPI UnregisterClassA(LPCSTR className, HINSTANCE instance) {
  WindowSystemLock lock(windowSystemMutex());
  auto found = lookUp(className, instance);
  if (found == table().classes.end()) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  // Windows find their cursor and background through the class atom, so the entry must outlive
  // them.
  if (classHasWindows(found->atom)) {
    SetLastError(ERROR_CLASS_HAS_WINDOWS);
    return FALSE;
  }
  table().classes.erase(found);
  return TRUE;
}
