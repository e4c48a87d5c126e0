// Reading the words of settings: numbers in plain decimal digits, blanks trimmed, words in
// any case.
#pragma once

#include <cstdint>
#include <string>

namespace platform::settings {

// True when `text` is one or more digits whose value fits 32 bits.
bool parseDecimal(const std::string& text, uint32_t& value);

// `text` without leading and trailing blanks (spaces, tabs, line ends).
std::string trimmed(const std::string& text);

// `text` as a message shows it on one line: control characters as \n, \t or \xNN.
std::string printable(const std::string& text);

// Whether `text` is `word`, regardless of case (QUORREL_VIDEO=SDL is sdl).
bool sameWord(const std::string& text, const char* word);

}  // namespace platform::settings
