// Message boxes: the display shows them; without one, a line on standard error answers IDOK.
#include <cstdio>
#include <new>
#include <string>

#include "display_backend.h"
#include "host/text.h"
#include "host/window_messages.h"
#include "without_throwing.h"

namespace {

std::string utf8Of(LPCWSTR text) {
  int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  // Text that can be read fails to convert only for want of memory.
  if (size <= 0) throw std::bad_alloc();
  std::string utf8(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), size, nullptr, nullptr);
  utf8.resize(static_cast<size_t>(size - 1));
  return utf8;
}

std::u16string wideOfAnsi(LPCSTR text) {
  int size = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  // Text that can be read fails to convert only for want of memory.
  if (size <= 0) throw std::bad_alloc();
  std::u16string wide(static_cast<size_t>(size), u'\0');
  MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), size);
  wide.resize(static_cast<size_t>(size - 1));
  return wide;
}

int showMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) {
  if (platform::DisplayBackend* display = platform::activeDisplay()) {
    return display->messageBox(owner, text, caption, type);
  }
  std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
  std::fflush(stderr);
  return IDOK;
}

// The platform's caption when none is given.
const char defaultCaption[] = "Error";

}  // namespace

int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  return platform::failingWithoutMemory<int>(0, [&]() -> int {
    std::string textUtf8 = text ? utf8Of(wideOfAnsi(text).c_str()) : "";
    std::string captionUtf8 = caption ? utf8Of(wideOfAnsi(caption).c_str()) : defaultCaption;
    return showMessageBox(owner, textUtf8, captionUtf8, type);
  });
}

int WINAPI MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  return platform::failingWithoutMemory<int>(0, [&]() -> int {
    std::string textUtf8 = text ? utf8Of(text) : "";
    std::string captionUtf8 = caption ? utf8Of(caption) : defaultCaption;
    return showMessageBox(owner, textUtf8, captionUtf8, type);
  });
}
