/*
 * Reads the text of a resource script into one entry per resource statement. The tokenizer yields
 * words, quoted strings and single commas, dropping space, comments and preprocessor lines while
 * it counts lines for messages. parseScript pulls these tokens in one forward pass, with no way to
 * put one back, and takes them in the order name, type, options, file. Line ends do not close a
 * statement; only the order of tokens does. The first error throws CompileError and no entries are
 * returned.
 */
#include "rc_script.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace platform::resource_compiler {
namespace {

// The quoted mark keeps "12" a text name where 12 is a number, and lets a file be called "FIXED"
// without being taken for an option. The line is the one on which the token starts.
struct Token {
  std::string text;
  bool quoted = false;
  int line = 0;
};

std::string upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

class Tokenizer {
 public:
  explicit Tokenizer(const std::string& text) : text(text) {}

  // False at the end of the script.
  bool next(Token& token) {
    skipSpaceAndComments();
    if (position >= text.size()) return false;
    // Callers reuse their token, so text and the quoted mark from the previous call have to go.
    token = Token{};
    token.line = line;
    if (text[position] == '"') {
      // Strings side by side are one string, even across lines, as windres reads them.
      token.quoted = true;
      token.text = quotedText();
      for (skipSpaceAndComments(); position < text.size() && text[position] == '"'; skipSpaceAndComments()) {
        token.text += quotedText();
      }
    } else {
      // Slashes do not end a word, so an unquoted path such as icons/a.ico stays whole.
      while (position < text.size() && !std::isspace(static_cast<unsigned char>(text[position])) &&
             text[position] != ',' && text[position] != '"') {
        token.text += text[position++];
      }
      // Only a comma gets here, since space and quotes were dealt with above. Taking it as a token
      // of its own also moves the position on; otherwise the caller would loop forever.
      if (token.text.empty()) token.text = text[position++];
    }
    return true;
  }

  [[noreturn]] void fail(int atLine, const std::string& message) const {
    throw CompileError("line " + std::to_string(atLine) + ": " + message);
  }

 private:
  void skipSpaceAndComments() {
    // A # opens a preprocessor line only as the first thing on its line, with spaces before it
    // allowed. Anywhere else it belongs to a word.
    bool lineStart = position == 0 || text[position - 1] == '\n';
    while (position < text.size()) {
      const char c = text[position];
      if (c == '\n') {
        ++line;
        ++position;
        lineStart = true;
      } else if (std::isspace(static_cast<unsigned char>(c))) {
        ++position;
      } else if (lineStart && c == '#') {
        skipToLineEnd();
      } else if (text.compare(position, 2, "//") == 0) {
        skipToLineEnd();
      } else if (text.compare(position, 2, "/*") == 0) {
        const size_t end = text.find("*/", position + 2);
        if (end == std::string::npos) fail(line, "a comment that does not end");
        // Newlines inside the comment are counted here, after the check for its end, so that an
        // unclosed comment is reported at the line where it opens.
        line += static_cast<int>(std::count(text.begin() + position, text.begin() + end, '\n'));
        position = end + 2;
      } else {
        return;
      }
    }
  }

  void skipToLineEnd() {
    while (position < text.size() && text[position] != '\n') ++position;
  }

  // "..." with "" for a quote inside, and \\ and \" as one character each.
  std::string quotedText() {
    const int startLine = line;
    std::string value;
    ++position;
    while (true) {
      if (position >= text.size() || text[position] == '\n') fail(startLine, "a string that does not end");
      const char c = text[position++];
      if (c == '"') {
        if (position < text.size() && text[position] == '"') {
          value += '"';
          ++position;
          continue;
        }
        return value;
      }
      // A backslash before any other character stays as written: "res\app.ico" keeps its
      // backslash.
      if (c == '\\' && position < text.size() && (text[position] == '\\' || text[position] == '"')) {
        value += text[position++];
        continue;
      }
      value += c;
    }
  }

  // Held by reference: the script text has to outlive the tokenizer.
  const std::string& text;
  size_t position = 0;
  int line = 1;
};

// A name is a number only if it is unquoted, starts with a digit, is used up entirely by strtoul
// and fits 16 bits. So 0x10 is 16, while 12abc and 70000 stay text. The digit test also keeps out
// -1, which strtoul would accept.
ScriptName nameOf(const Token& token) {
  ScriptName name;
  const std::string& text = token.text;
  if (!token.quoted && !text.empty() && std::isdigit(static_cast<unsigned char>(text[0]))) {
    char* end = nullptr;
    const unsigned long number = std::strtoul(text.c_str(), &end, 0);
    if (*end == '\0' && number <= 0xFFFF) {
      name.isNumber = true;
      name.number = static_cast<unsigned>(number);
      return name;
    }
  }
  name.text = text;
  return name;
}

bool isOption(const std::string& word) {
  static const char* const options[] = {"PRELOAD", "LOADONCALL", "FIXED",  "MOVEABLE", "DISCARDABLE",
                                        "PURE",    "IMPURE",     "SHARED", "NONSHARED"};
  const std::string wanted = upper(word);
  return std::any_of(std::begin(options), std::end(options), [&](const char* option) { return wanted == option; });
}

}  // namespace

std::vector<ScriptEntry> parseScript(const std::string& text) {
  Tokenizer tokens(text);
  std::vector<ScriptEntry> entries;
  Token first;
  while (tokens.next(first)) {
    if (!first.quoted && upper(first.text) == "LANGUAGE") {
      // LANGUAGE primary, secondary: the host keeps one language.
      Token part;
      // Takes the primary number, the comma and the secondary number, three tokens in all.
      for (int parts = 0; parts < 3 && tokens.next(part); ++parts) {
      }
      continue;
    }
    Token type;
    if (!tokens.next(type) || type.quoted) tokens.fail(first.line, "a resource without a type");
    // The kind is a placeholder until the type word is matched below. The line of the name goes
    // into later messages about the file.
    ScriptEntry entry{nameOf(first), ResourceKind::Icon, "", first.line};
    const std::string kind = upper(type.text);
    if (kind == "ICON") {
      entry.kind = ResourceKind::Icon;
    } else if (kind == "CURSOR") {
      entry.kind = ResourceKind::Cursor;
    } else if (kind == "BITMAP") {
      entry.kind = ResourceKind::Bitmap;
    } else {
      tokens.fail(type.line, "resources of type " + type.text + " are not supported");
    }
    Token file;
    // Passes over any number of options; the first token that is quoted or not an option is the
    // file.
    do {
      if (!tokens.next(file)) tokens.fail(first.line, "a resource without a file");
    } while (!file.quoted && isOption(file.text));
    entry.file = file.text;
    entries.push_back(entry);
  }
  return entries;
}

}  // namespace platform::resource_compiler
