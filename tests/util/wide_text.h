// Wide text for tests on both targets: WCHAR is wchar_t on Windows and char16_t on the host,
// so cases are written as u"" literals and copied unit by unit (embedded zeros included).
#pragma once

#include <string>
#include <string_view>

#include "win32.h"

using WideText = std::basic_string<WCHAR>;

inline WideText wide(std::u16string_view text) {
  WideText result;
  for (char16_t unit : text) result.push_back(static_cast<WCHAR>(unit));
  return result;
}
