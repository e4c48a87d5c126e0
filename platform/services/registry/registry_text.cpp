/*
 * Turns a registry tree into text and back. The writer walks the tree from the root and puts a
 * key's values straight after its line; the reader goes line by line and gives each value to the
 * key named last, or to the root before the first key line. Both rely on escaping: a line break,
 * quote or separator inside a name never appears bare, so lines and paths can be split by plain
 * searches. Reading is all or nothing, as the first fault stops it and empties the root.
 */
#include "registry_text.h"

#include <algorithm>
#include <cstdlib>

namespace platform::services {
namespace {

// The first line must equal this exactly, so changing it makes every stored file count as damaged.
const char header[] = "quorrel-registry 1";
const char footer[] = "end";
const char hexDigits[] = "0123456789abcdef";

// `reserved`: the characters that would end the name or split a key's path.
std::string escaped(const std::string& name, const std::string& reserved) {
  std::string text;
  for (const char c : name) {
    // char may be signed; without the cast a byte from 0x80 would be negative and give a wrong
    // index into hexDigits.
    const auto byte = static_cast<unsigned char>(c);
    // The percent sign is escaped as well, or a name holding "%41" would come back as "A". A
    // closing bracket in a key name becomes "%5d".
    if (byte < 0x20 || byte >= 0x7F || c == '%' || reserved.find(c) != std::string::npos) {
      text += '%';
      text += hexDigits[byte >> 4];
      text += hexDigits[byte & 0xF];
    } else {
      text += c;
    }
  }
  return text;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool unescaped(const std::string& text, std::string& name) {
  name.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      name += text[i];
      continue;
    }
    // In "a%5db" the digits 5 and d give 93, the closing bracket, and the loop goes on at b. An
    // escape cut off by the end of the text, as in "%5", makes the name malformed.
    const int high = i + 1 < text.size() ? hexValue(text[i + 1]) : -1;
    const int low = i + 2 < text.size() ? hexValue(text[i + 2]) : -1;
    if (high < 0 || low < 0) return false;
    name += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return true;
}

void formatKey(const RegistryKey& key, const std::string& path, std::string& text) {
  // A line makes the keys above it: only a key with values or without subkeys needs its own, so
  // that a chain of keys is one line and the text grows with the tree, not its depth squared.
  if (!path.empty() && (!key.values().empty() || key.subkeys.empty())) text += "[" + path + "]\n";
  // Values go out before the subkeys: after a subkey's line the reader would give them to that
  // subkey.
  for (const RegistryValue& value : key.values()) {
    text += "\"" + escaped(value.name, "\"") + "\"=" + std::to_string(value.type) + ":";
    for (const BYTE byte : value.data) {
      text += hexDigits[byte >> 4];
      text += hexDigits[byte & 0xF];
    }
    text += "\n";
  }
  for (const auto& entry : key.subkeys) {
    const std::string name = escaped(entry.second->name, "]\\");
    formatKey(*entry.second, path.empty() ? name : path + "\\" + name, text);
  }
}

// "[A\B]": the key, made with any keys above it that have no line of their own.
bool readKeyLine(const std::string& line, RegistryKey& root, RegistryKey*& current) {
  // The shortest key line is "[A]", so "[]" is refused and the root cannot be named by a line.
  if (line.size() < 3 || line.back() != ']') return false;
  RegistryKey* key = &root;
  const std::string path = line.substr(1, line.size() - 2);
  size_t start = 0;
  // The loop also runs with start at the very end, so that "[A\]" yields an empty last part and is
  // refused.
  while (start <= path.size()) {
    size_t end = path.find('\\', start);
    if (end == std::string::npos) end = path.size();
    std::string name;
    if (end == start || !unescaped(path.substr(start, end - start), name)) return false;
    // Parts that exist are reused, so [A\B] after [A] adds B to the same A.
    key = &key->addSubkey(name);
    start = end + 1;
  }
  current = key;
  return true;
}

// "name"=type:hex
bool readValueLine(const std::string& line, RegistryKey& key) {
  // A quote within a name is written as %22, so the first one found is the closing one. In
  // "Count"=4:02000000 it is at 6 and the colon at 9, leaving the type "4".
  const size_t closing = line.find('"', 1);
  if (closing == std::string::npos || closing + 1 >= line.size() || line[closing + 1] != '=') return false;
  RegistryValue value;
  if (!unescaped(line.substr(1, closing - 1), value.name)) return false;
  const size_t colon = line.find(':', closing + 2);
  if (colon == std::string::npos || colon == closing + 2) return false;
  const std::string type = line.substr(closing + 2, colon - closing - 2);
  // Ten digits hold the largest DWORD, 4294967295, and cannot overflow strtoull; ten-digit numbers
  // above it are refused by the range test.
  if (type.find_first_not_of("0123456789") != std::string::npos || type.size() > 10) return false;
  const unsigned long long typeNumber = std::strtoull(type.c_str(), nullptr, 10);
  if (typeNumber > 0xFFFFFFFFull) return false;
  value.type = static_cast<DWORD>(typeNumber);
  const std::string hex = line.substr(colon + 1);
  // Two digits make a byte. No digits at all is valid and gives a value without data.
  if (hex.size() % 2 != 0) return false;
  for (size_t i = 0; i < hex.size(); i += 2) {
    const int high = hexValue(hex[i]);
    const int low = hexValue(hex[i + 1]);
    if (high < 0 || low < 0) return false;
    value.data.push_back(static_cast<BYTE>(high * 16 + low));
  }
  // Should a name occur twice under a key, the later line's type and data win.
  key.setValue(std::move(value));
  return true;
}

}  // namespace

std::string formatRegistry(const RegistryKey& root) {
  std::string text = std::string(header) + "\n";
  formatKey(root, "", text);
  return text + footer + "\n";
}

RegistryParse parseRegistry(const std::string& text, RegistryKey& root) {
  RegistryParse result;
  RegistryKey* current = &root;
  bool ended = false;
  size_t start = 0;
  while (start < text.size()) {
    ++result.line;
    const size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      result.fault = "the last line has no line break";
      break;
    }
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    if (ended) {
      result.fault = "text after the end";
    } else if (result.line == 1) {
      // A wrong first line stops the reading before any key is made.
      if (line != header) result.fault = "not a registry file";
    } else if (line == footer) {
      ended = true;
    } else if (!line.empty() && line[0] == '[') {
      // Names hold no bare separator, so they count the levels.
      if (static_cast<size_t>(std::count(line.begin(), line.end(), '\\')) >= maxKeyDepth) {
        // A key n levels deep has n - 1 separators, so maxKeyDepth of them is one level too many.
        // The test comes before readKeyLine, so no keys are made from such a line.
        result.fault = "a key nested deeper than " + std::to_string(maxKeyDepth) + " levels";
      } else if (!readKeyLine(line, root, current)) {
        result.fault = "a malformed key";
      }
    } else if (!line.empty() && line[0] == '"') {
      if (!readValueLine(line, *current)) result.fault = "a malformed value";
    } else {
      result.fault = "a line that is neither key nor value";
    }
    if (!result.fault.empty()) break;
  }
  if (result.fault.empty() && !ended) {
    // The fault is placed on the line where the end was expected: 3 for a text of two lines, 1 for
    // an empty one.
    ++result.line;
    result.fault = "cut short before its end";
  }
  if (!result.fault.empty()) {
    result.ok = false;
    // Keys read before the fault are dropped, so a caller never works with half a root.
    root = RegistryKey();
  }
  return result;
}

}  // namespace platform::services
