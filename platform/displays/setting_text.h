// Reading the words of display settings: numbers in plain decimal digits, blanks trimmed.
#pragma once

#include <cstdint>
#include <string>

namespace platform::displays {

// True when `text` is one or more digits whose value fits 32 bits.
bool parseDecimal(const std::string& text, uint32_t& value);

// `text` without leading and trailing blanks (spaces, tabs, carriage returns).
std::string trimmed(const std::string& text);

}  // namespace platform::displays
