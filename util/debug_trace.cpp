/*
 * Formats diagnostic text in fixed stack buffers and hands it to the debugger in pieces. The trace
 * call passes its result through, so it can stand inside a return statement.
 */
#include "debug_trace.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

constexpr size_t prefixCapacity = 256;
constexpr size_t printCapacity = 512;

}  // namespace

HRESULT debugTrace(const char* fileName, DWORD line, HRESULT result, const char* message) {
  char lineText[32];
  const size_t lineLength = static_cast<size_t>(wsprintfA(lineText, "(%ld): ", static_cast<LONG>(line)));
  // The line number is kept whole; the file name gives way.
  const size_t fileLength = std::min(std::strlen(fileName), prefixCapacity - 1 - lineLength);
  char prefix[prefixCapacity];
  std::memcpy(prefix, fileName, fileLength);
  // The extra byte is the terminator, which ends the joined prefix.
  std::memcpy(prefix + fileLength, lineText, lineLength + 1);
  OutputDebugStringA(prefix);
  OutputDebugStringA(message);
  if (result != 0) {
    char code[32];
    wsprintfA(code, "(hr=%08lx)\n", result);
    OutputDebugStringA(code);
  }
  OutputDebugStringA("\n");
  return result;
}

void debugPrint(const char* format, ...) {
  char text[printCapacity];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof(text), format, arguments);
  va_end(arguments);
  OutputDebugStringA(text);
}
