// Numbered code pages through the C library's iconv, one character at a time, so that each
// source character's output stays apart and an unconvertible one can be replaced alone.
#include <iconv.h>

#include <cerrno>
#include <cstring>

#include "code_pages.h"

namespace platform::services {
namespace {

const iconv_t noConverter = reinterpret_cast<iconv_t>(-1);

// The platform's number for a code set whose iconv name is not "CP<number>".
std::string iconvNameOf(UINT codePage) {
  if (codePage >= 28591 && codePage <= 28599) return "ISO-8859-" + std::to_string(codePage - 28590);
  switch (codePage) {
    case 10000:
      return "MACINTOSH";
    case 20127:
      return "ASCII";
    case 20866:
      return "KOI8-R";
    case 21866:
      return "KOI8-U";
    case 28603:
      return "ISO-8859-13";
    case 28605:
      return "ISO-8859-15";
    case 51932:
      return "EUC-JP";
    case 51949:
      return "EUC-KR";
    case 54936:
      return "GB18030";
    default:
      return "CP" + std::to_string(codePage);
  }
}

class Converter {
 public:
  Converter(const std::string& to, const std::string& from) : handle(iconv_open(to.c_str(), from.c_str())) {}
  ~Converter() {
    if (handle != noConverter) iconv_close(handle);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool isOpen() const { return handle != noConverter; }

  // Converts from the start of the input until the output is full; returns iconv's errno (0 when
  // all went through) and moves the counts on by what was taken and given.
  int convert(const char* input, size_t& inputLeft, char* output, size_t& outputLeft) {
    char* in = const_cast<char*>(input);
    const size_t result = iconv(handle, &in, &inputLeft, &output, &outputLeft);
    return result == static_cast<size_t>(-1) ? errno : 0;
  }

  // Code sets that wait for combining marks hold the last character back until the end.
  size_t flush(char* output, size_t outputLeft) {
    const size_t size = outputLeft;
    iconv(handle, nullptr, nullptr, &output, &outputLeft);
    return size - outputLeft;
  }

  void resetState() { iconv(handle, nullptr, nullptr, nullptr, nullptr); }

 private:
  iconv_t handle;
};

constexpr char16_t undecodableCharacter = u'?';

// The platform's 1252 carries the five bytes it leaves undefined to the C1 controls of the same
// number, so that any bytes come back unchanged; iconv refuses them.
bool isUndefinedIn1252(UINT codePage, char32_t value) {
  return codePage == 1252 && (value == 0x81 || value == 0x8D || value == 0x8F || value == 0x90 || value == 0x9D);
}

}  // namespace

bool canConvertWithIconv(UINT codePage) { return Converter("UTF-32LE", iconvNameOf(codePage)).isOpen(); }

DecodedText decodeWithIconv(UINT codePage, const char* bytes, size_t count) {
  DecodedText decoded;
  Converter converter("UTF-32LE", iconvNameOf(codePage));
  size_t index = 0;
  while (index < count) {
    size_t inputLeft = count - index;
    char32_t codePoint = 0;
    size_t outputLeft = sizeof codePoint;
    const int error = converter.convert(bytes + index, inputLeft, reinterpret_cast<char*>(&codePoint), outputLeft);
    const size_t taken = count - index - inputLeft;
    if (outputLeft == 0) {
      decoded.characters.push_back(utf16Of(codePoint));
      index += taken;
    } else if (error == EILSEQ && isUndefinedIn1252(codePage, static_cast<unsigned char>(bytes[index]))) {
      decoded.characters.push_back(std::u16string(1, static_cast<unsigned char>(bytes[index])));
      ++index;
      converter.resetState();
    } else if (error == EILSEQ || error == EINVAL) {
      // A byte that begins no character, or a character cut off by the end of the input.
      decoded.invalid = true;
      decoded.characters.push_back(std::u16string(1, undecodableCharacter));
      index += error == EILSEQ ? 1 : count - index;
      converter.resetState();
    } else if (taken == 0) {
      break;
    } else {
      index += taken;
    }
  }
  char32_t heldBack = 0;
  if (converter.flush(reinterpret_cast<char*>(&heldBack), sizeof heldBack) == sizeof heldBack) {
    decoded.characters.push_back(utf16Of(heldBack));
  }
  return decoded;
}

EncodedText encodeWithIconv(UINT codePage, const char16_t* text, size_t count, const std::string& defaultChar) {
  EncodedText encoded;
  Converter converter(iconvNameOf(codePage), "UTF-32LE");
  size_t index = 0;
  while (index < count) {
    size_t units = 0;
    const char32_t codePoint = codePointAt(text, count, index, units);
    index += units;
    char output[8];
    size_t inputLeft = sizeof codePoint;
    size_t outputLeft = sizeof output;
    const int error = isSurrogate(codePoint)
                          ? EILSEQ
                          : converter.convert(reinterpret_cast<const char*>(&codePoint), inputLeft, output, outputLeft);
    if (error != 0 && isUndefinedIn1252(codePage, codePoint)) {
      encoded.characters.push_back(std::string(1, static_cast<char>(codePoint)));
      converter.resetState();
    } else if (error != 0) {
      encoded.invalid = encoded.invalid || isSurrogate(codePoint);
      encoded.usedDefault = true;
      encoded.characters.push_back(defaultChar);
      converter.resetState();
    } else {
      encoded.characters.emplace_back(output, sizeof output - outputLeft);
    }
  }
  return encoded;
}

}  // namespace platform::services
