// wsprintfA by the platform's rules: 'l' is 32 bits, flags, widths and precision, and no more
// than 1024 characters written with the terminator.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform_quirks.h"
#include "wide_text.h"
#include "win32.h"

namespace {

// The call is wrapped in a function because each case passes its own number and types of variadic
// arguments, which plain table data could not hold. It returns the count that wsprintfA gave.
struct Case {
  const char* expected;
  std::function<int(char*)> format;
};

TEST(Wsprintf, FormatsAsThePlatformDoes) {
  // Where the rules part from C: `#` prefixes zero too (0x0), a precision of 0 leaves a string
  // whole, and `0` pads numbers but not strings or characters. An unknown conversion loses its
  // percent sign and prints the rest, so %lld takes one `l` as a size and leaves "ld".
  const Case cases[] = {
      {"file.cpp(42): ", [](char* b) { return wsprintfA(b, "%s(%ld): ", "file.cpp", LONG{42}); }},
      {"(hr=80004005)\n", [](char* b) { return wsprintfA(b, "(hr=%08lx)\n", E_FAIL); }},
      {"(hr=887601c2)\n", [](char* b) { return wsprintfA(b, "(hr=%08lx)\n", HRESULT(0x887601C2)); }},
      {"(hr=0000002a)\n", [](char* b) { return wsprintfA(b, "(hr=%08lx)\n", LONG{42}); }},
      {"-2147483648", [](char* b) { return wsprintfA(b, "%ld", LONG(0x80000000)); }},
      {"4294967295", [](char* b) { return wsprintfA(b, "%lu", LONG{-1}); }},
      {"-7 -7 4294967289", [](char* b) { return wsprintfA(b, "%d %i %u", -7, -7, -7); }},
      {"ff FF 0xff 0XFF 0x0", [](char* b) { return wsprintfA(b, "%x %X %#x %#X %#x", 255, 255, 255, 255, 0); }},
      {"[   42][42   ][00042][-0042]",
       [](char* b) { return wsprintfA(b, "[%5d][%-5d][%05d][%05d]", 42, 42, 42, -42); }},
      {"[42   ]", [](char* b) { return wsprintfA(b, "[%-05d]", 42); }},
      {"[005][  -05][00000001]", [](char* b) { return wsprintfA(b, "[%.3d][%5.3d][%08.3x]", 5, -5, 1); }},
      {"[  ab][ab  ][abc][abc][   ab]",
       [](char* b) { return wsprintfA(b, "[%4s][%-4s][%.3s][%.0s][%05s]", "ab", "ab", "abcdef", "abc", "ab"); }},
      {"[x][  x][  x]", [](char* b) { return wsprintfA(b, "[%c][%3c][%03c]", 'x', 'x', 'x'); }},
      {"wide, wide, w, narrow",
       [](char* b) {
         // The temporaries from wide() live until the end of the full expression, so their c_str()
         // pointers hold for the whole call.
         return wsprintfA(b, "%S, %ls, %C, %hs", wide(u"wide").c_str(), wide(u"wide").c_str(), WCHAR{'w'}, "narrow");
       }},
      {"100%", [](char* b) { return wsprintfA(b, "%d%%", 100); }},
      {"o *d ld", [](char* b) { return wsprintfA(b, "%o %*d %lld", 1, 2, 3); }},
      {"(null) [(n]", [](char* b) { return wsprintfA(b, "%s [%.2s]", static_cast<const char*>(nullptr), nullptr); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    char buffer[1100];
    // The count leaves out the terminator: "100%" gives 4.
    EXPECT_EQ(c.format(buffer), static_cast<int>(std::string(c.expected).size()));
    EXPECT_STREQ(buffer, c.expected);
  }
}

TEST(Wsprintf, APointerTakesAllItsHexadecimalDigits) {
  char buffer[32];
  wsprintfA(buffer, "%p", reinterpret_cast<void*>(0xABCD));
  // Two digits a byte: with 8-byte pointers that is 16 digits, so 12 zeros come before ABCD.
  EXPECT_EQ(std::string(buffer), std::string(2 * sizeof(void*) - 4, '0') + "ABCD");
}

TEST(Wsprintf, WritesAtMost1023CharactersAndTheTerminator) {
  const std::string longText(2000, 'x');
  // The `#` filling shows how far the call wrote: text in 0 to 1022, the terminator at 1023, and
  // 1024 still untouched.
  std::string buffer(1100, '#');
  const int written = wsprintfA(&buffer[0], "%s", longText.c_str());
  EXPECT_EQ(buffer.substr(0, 1023), longText.substr(0, 1023));
  EXPECT_EQ(buffer[1023], '\0');
  EXPECT_EQ(buffer[1024], '#');
  // Wine answers 1024 once the output reaches the limit; the platform counts what it stored.
  if (!runningUnderWine()) {
    EXPECT_EQ(written, 1023);
  }
}

TEST(Wsprintf, WvsprintfATakesTheArgumentsOfItsCaller) {
  struct Formatter {
    // Only a variadic function can start a va_list, so this one stands in as the caller that
    // passes its arguments on.
    static int print(char* buffer, const char* format, ...) {
      va_list arguments;
      va_start(arguments, format);
      const int written = wvsprintfA(buffer, format, arguments);
      va_end(arguments);
      return written;
    }
  };
  char buffer[64];
  // 3000000000 is above the signed 32-bit range, so a signed reading would print a minus sign.
  // "count=" and ten digits make 16.
  EXPECT_EQ(Formatter::print(buffer, "%s=%lu", "count", DWORD{3000000000u}), 16);
  EXPECT_STREQ(buffer, "count=3000000000");
}

}  // namespace
