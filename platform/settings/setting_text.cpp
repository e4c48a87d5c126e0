/*
 * Parses, trims, escapes and compares setting text, working on the arguments alone without shared
 * state.
 */
#include "setting_text.h"

#include <strings.h>

namespace platform::settings {

bool parseDecimal(const std::string& text, uint32_t& value) {
  if (text.empty()) return false;
  uint64_t result = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    result = result * 10 + static_cast<uint64_t>(c - '0');
    // Tested after each digit, so the 64-bit sum cannot wrap. "4294967296" is refused at its last
    // digit, and `value` keeps what it had.
    if (result > UINT32_MAX) return false;
  }
  value = static_cast<uint32_t>(result);
  return true;
}

std::string trimmed(const std::string& text) {
  const char* blanks = " \t\r\n";
  size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return "";
  size_t last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

std::string printable(const std::string& text) {
  static const char digits[] = "0123456789abcdef";
  std::string shown;
  // Unsigned, so that bytes from 0x80 up are not taken for control characters and UTF-8 passes
  // unchanged.
  for (unsigned char c : text) {
    if (c == '\n') {
      shown += "\\n";
    } else if (c == '\t') {
      shown += "\\t";
    } else if (c < 0x20 || c == 0x7f) {
      // Two digits in every case: 0x1b becomes \x1b.
      shown += std::string("\\x") + digits[c >> 4] + digits[c & 15];
    } else {
      shown += static_cast<char>(c);
    }
  }
  return shown;
}

bool sameWord(const std::string& text, const char* word) { return strcasecmp(text.c_str(), word) == 0; }

}  // namespace platform::settings
