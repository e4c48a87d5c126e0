// The platform's own formatter, not the C library's: numbers are 32 bits whatever their size
// letter ('l' included; long is 64 bits on this host), 'h' and 'l' choose narrow or wide text,
// there is no floating point, and output stops at 1023 characters and the terminator.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "win32.h"
#include "without_throwing.h"

namespace {

constexpr size_t outputLimit = 1024;

class Output {
 public:
  explicit Output(char* buffer) : buffer(buffer) {}

  void put(char c) {
    if (length + 1 < outputLimit) buffer[length++] = c;
  }
  void put(const char* text, size_t count) {
    for (size_t i = 0; i < count; ++i) put(text[i]);
  }
  void padding(char c, size_t count) {
    for (size_t i = 0; i < count; ++i) put(c);
  }
  int finish() {
    buffer[length] = '\0';
    return static_cast<int>(length);
  }

 private:
  char* buffer;
  size_t length = 0;
};

struct Field {
  bool leftAligned = false;
  bool zeroPadded = false;
  bool alternate = false;  // '#': 0x before hexadecimal
  size_t width = 0;
  size_t precision = 0;  // 0: none, as the platform reads ".0" too
  char size = '\0';      // 'h', 'l' or none
  char type = '\0';
};

// Widths beyond the output's limit show nothing more; they are cut there so padding ends.
size_t readNumber(const char*& cursor) {
  size_t value = 0;
  while (*cursor >= '0' && *cursor <= '9') {
    value = std::min(value * 10 + static_cast<size_t>(*cursor++ - '0'), outputLimit);
  }
  return value;
}

Field readField(const char*& cursor) {
  Field field;
  for (;; ++cursor) {
    if (*cursor == '-') {
      field.leftAligned = true;
    } else if (*cursor == '0') {
      field.zeroPadded = true;
    } else if (*cursor == '#') {
      field.alternate = true;
    } else {
      break;
    }
  }
  field.width = readNumber(cursor);
  if (*cursor == '.') {
    ++cursor;
    field.precision = readNumber(cursor);
  }
  if (*cursor == 'h' || *cursor == 'l') field.size = *cursor++;
  field.type = *cursor;
  return field;
}

// Text in its field: the prefix (sign or 0x) stays in front of any zero padding.
void writeAligned(Output& out, const Field& field, const std::string& prefix, const char* body, size_t bodyLength,
                  bool zeroFill) {
  const size_t length = prefix.size() + bodyLength;
  const size_t pad = field.width > length ? field.width - length : 0;
  if (field.leftAligned) {
    out.put(prefix.data(), prefix.size());
    out.put(body, bodyLength);
    out.padding(' ', pad);
  } else if (zeroFill) {
    out.put(prefix.data(), prefix.size());
    out.padding('0', pad);
    out.put(body, bodyLength);
  } else {
    out.padding(' ', pad);
    out.put(prefix.data(), prefix.size());
    out.put(body, bodyLength);
  }
}

// The precision counts the sign too: "%.3d" of -5 is "-05".
void writeNumber(Output& out, const Field& field, DWORD magnitude, bool negative) {
  const bool hexadecimal = field.type == 'x' || field.type == 'X' || field.type == 'p';
  const char* digitSet = field.type == 'x' ? "0123456789abcdef" : "0123456789ABCDEF";
  const DWORD base = hexadecimal ? 16 : 10;
  std::string prefix = negative ? "-" : "";
  if (hexadecimal && field.alternate) prefix = field.type == 'x' ? "0x" : "0X";

  std::string digits;
  do {
    digits.insert(digits.begin(), digitSet[magnitude % base]);
    magnitude /= base;
  } while (magnitude != 0);
  const size_t shown = (negative ? 1 : 0) + digits.size();
  if (field.precision > shown) digits.insert(0, field.precision - shown, '0');
  writeAligned(out, field, prefix, digits.data(), digits.size(), field.zeroPadded);
}

void writeInteger(Output& out, const Field& field, va_list& arguments) {
  if (field.type == 'd' || field.type == 'i') {
    const LONG value = va_arg(arguments, LONG);
    writeNumber(out, field, value < 0 ? 0u - static_cast<DWORD>(value) : static_cast<DWORD>(value), value < 0);
  } else {
    writeNumber(out, field, va_arg(arguments, DWORD), false);
  }
}

// A pointer in as many hexadecimal digits as it has, whatever the field asks.
void writePointer(Output& out, va_list& arguments) {
  const auto address = reinterpret_cast<ULONG_PTR>(va_arg(arguments, void*));
  for (int shift = static_cast<int>(sizeof address) * 8 - 4; shift >= 0; shift -= 4) {
    out.put("0123456789ABCDEF"[(address >> shift) & 0xF]);
  }
}

void writeText(Output& out, const Field& field, const char* text, size_t length) {
  if (field.precision != 0 && field.precision < length) length = field.precision;
  writeAligned(out, field, "", text, length, false);
}

void writeNarrowText(Output& out, const Field& field, const char* text) {
  if (text == nullptr) text = "(null)";
  writeText(out, field, text, std::strlen(text));
}

// Wide text goes out in the ANSI code page.
void writeWideText(Output& out, const Field& field, const WCHAR* text, int length) {
  if (length == 0) {
    writeText(out, field, "", 0);
    return;
  }
  const int size = WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
  std::vector<char> narrow(static_cast<size_t>(size > 0 ? size : 0));
  if (size > 0) WideCharToMultiByte(CP_ACP, 0, text, length, narrow.data(), size, nullptr, nullptr);
  writeText(out, field, narrow.data(), narrow.size());
}

void writeString(Output& out, const Field& field, va_list& arguments) {
  const bool wide = field.size == 'l' || (field.type == 'S' && field.size != 'h');
  if (!wide) {
    writeNarrowText(out, field, va_arg(arguments, const char*));
    return;
  }
  const WCHAR* text = va_arg(arguments, const WCHAR*);
  if (text == nullptr) {
    writeNarrowText(out, field, nullptr);
  } else {
    writeWideText(out, field, text, static_cast<int>(std::char_traits<WCHAR>::length(text)));
  }
}

void writeCharacter(Output& out, const Field& field, va_list& arguments) {
  const int value = va_arg(arguments, int);
  const bool wide = field.size == 'l' || (field.type == 'C' && field.size != 'h');
  if (wide) {
    const WCHAR character = static_cast<WCHAR>(value);
    writeWideText(out, field, &character, 1);
  } else {
    const char character = static_cast<char>(value);
    writeText(out, field, &character, 1);
  }
}

bool writeFormatted(Output& out, LPCSTR format, va_list& pending) {
  for (const char* cursor = format; *cursor != '\0'; ++cursor) {
    if (*cursor != '%') {
      out.put(*cursor);
      continue;
    }
    ++cursor;
    const Field field = readField(cursor);
    switch (field.type) {
      case '\0':
        --cursor;
        break;
      case 'c':
      case 'C':
        writeCharacter(out, field, pending);
        break;
      case 's':
      case 'S':
        writeString(out, field, pending);
        break;
      case 'd':
      case 'i':
      case 'u':
      case 'x':
      case 'X':
        writeInteger(out, field, pending);
        break;
      case 'p':
        writePointer(out, pending);
        break;
      default:
        // '%%' and any unknown type: the character itself.
        out.put(field.type);
        break;
    }
  }
  return true;
}

}  // namespace

// Out of memory, the text stops where it got to, shorter than asked for, as a failure is.
int WINAPI wvsprintfA(LPSTR buffer, LPCSTR format, va_list arguments) {
  Output out(buffer);
  va_list pending;
  va_copy(pending, arguments);
  platform::failingWithoutMemory(false, [&] { return writeFormatted(out, format, pending); });
  va_end(pending);
  return out.finish();
}

int wsprintfA(LPSTR buffer, LPCSTR format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const int written = wvsprintfA(buffer, format, arguments);
  va_end(arguments);
  return written;
}
