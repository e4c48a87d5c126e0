// WCHAR is char16_t on the host and wchar_t on Windows: the tests write wide text as u"..."
// and turn it into the platform's own type.
#pragma once

#include <string>

#include "win32.h"

using WideString = std::basic_string<WCHAR>;

inline WideString wide(const std::u16string& text) { return WideString(text.begin(), text.end()); }
