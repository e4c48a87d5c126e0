// quorrel_resource_compiler SCRIPT.rc OUTPUT.cpp DEPFILE
// Writes a source file that registers the script's resources with the host layer before main
// runs, and a depfile naming the files it read, so that the build redoes it when one changes.
#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "compiled_resources.h"

namespace {

using namespace platform::resource_compiler;

std::vector<uint8_t> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw CompileError("cannot read " + path);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Files are named as for windres, relative to the script, with either separator.
std::string pathBeside(const std::string& script, std::string file) {
  // Done before the test for a leading slash, so a name that starts with a backslash also counts
  // as absolute.
  std::replace(file.begin(), file.end(), '\\', '/');
  if (!file.empty() && file[0] == '/') return file;
  // With the script src/app.rc, icons\a.ico becomes src/icons/a.ico. A script path without a slash
  // leaves the file name as it is.
  const size_t slash = script.find_last_of('/');
  return slash == std::string::npos ? file : script.substr(0, slash + 1) + file;
}

std::string cString(const std::string& text) {
  std::ostringstream out;
  out << '"';
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out << '\\' << c;
    } else if (byte < 0x20 || byte >= 0x7F) {
      // Three octal digits every time, so that a digit following in the text cannot join the
      // escape: byte 0xE9 is written \351.
      out << '\\' << static_cast<char>('0' + (byte >> 6)) << static_cast<char>('0' + ((byte >> 3) & 7))
          << static_cast<char>('0' + (byte & 7));
    } else {
      out << c;
    }
  }
  out << '"';
  return out.str();
}

std::string nameArgument(const ScriptName& name) {
  return name.isNumber ? "MAKEINTRESOURCEA(" + std::to_string(name.number) + ")" : cString(name.text);
}

// Goes through the list twice, first writing one array per resource, then a constructor that
// registers each array under the same index. The arrays have static storage because
// addProgramResource keeps their address, and the constructor of the namespace-scope object does
// the registering.
std::string sourceOf(const std::vector<CompiledResource>& resources, const std::string& scriptName) {
  std::ostringstream out;
  out << "// Generated from " << scriptName << " by quorrel_resource_compiler.\n"
      << "#include \"resource_table.h\"\n\nnamespace {\n\n";
  for (size_t i = 0; i < resources.size(); ++i) {
    out << "const BYTE resource" << i << "[] = {";
    const std::vector<uint8_t>& bytes = resources[i].bytes;
    // The conversion to unsigned makes the stream print a number rather than a character.
    for (size_t b = 0; b < bytes.size(); ++b) out << (b % 32 == 0 ? "\n  " : "") << unsigned{bytes[b]} << ",";
    // Standard C++ has no arrays of length zero, so an empty resource gets one filler byte. The
    // size registered below still comes from the vector and stays 0.
    if (bytes.empty()) out << "0";
    out << "\n};\n";
  }
  out << "\nconst struct Registration {\n  Registration() {\n";
  for (size_t i = 0; i < resources.size(); ++i) {
    out << "    platform::services::addProgramResource(MAKEINTRESOURCEA(" << resources[i].type << "), "
        << nameArgument(resources[i].name) << ", resource" << i << ", " << resources[i].bytes.size() << ");\n";
  }
  out << "  }\n} registration;\n\n}  // namespace\n";
  return out.str();
}

std::string depfilePath(const std::string& path) {
  std::string escaped;
  for (const char c : path) {
    if (c == ' ' || c == '#' || c == '$') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

void writeFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  // Flushing first brings out errors of text still in the buffer. A file that could not be opened
  // fails here as well.
  if (!out.flush()) throw CompileError("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: quorrel_resource_compiler SCRIPT.rc OUTPUT.cpp DEPFILE\n";
    return 2;
  }
  const std::string script = argv[1];
  const std::string output = argv[2];
  try {
    const std::vector<uint8_t> scriptBytes = readFile(script);
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole
    // name.
    const std::string scriptName = script.substr(script.find_last_of('/') + 1);
    ResourceCompiler compiler;
    std::string depends = depfilePath(output) + ": " + depfilePath(script);
    for (const ScriptEntry& entry : parseScript(std::string(scriptBytes.begin(), scriptBytes.end()))) {
      const std::string path = pathBeside(script, entry.file);
      compiler.add(entry, readFile(path));
      depends += " " + depfilePath(path);
    }
    // Both files are written only after every entry has compiled, so an error in the script or its
    // files leaves the earlier output as it was.
    writeFile(output, sourceOf(compiler.resources(), scriptName));
    writeFile(argv[3], depends + "\n");
  } catch (const CompileError& error) {
    std::cerr << script << ": " << error.what() << "\n";
    return 1;
  }
  return 0;
}
