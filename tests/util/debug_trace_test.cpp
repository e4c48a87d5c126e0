/*
 * Checks what debugTrace and debugPrint send to the debugger's channel, as separate pieces and as
 * joined text. Each case opens its own DebugOutputCapture before the call and compares it
 * afterwards, so output from one case does not count towards the next. The tables cover the result
 * code, unusual file names and messages, and the lengths at which text is cut.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "debug_output_capture.h"
#include "debug_trace.h"

namespace {

using Pieces = std::vector<std::string>;

// A non-zero result adds a piece with its own line break, so that output ends in two breaks; S_OK
// leaves the piece out.
TEST(DebugTrace, SendsPrefixMessageCodeAndLineBreakAsPieces) {
  struct Case {
    HRESULT result;
    Pieces pieces;
  } cases[] = {
      {S_OK, {"scene.cpp(42): ", "frame done", "\n"}},
      {E_FAIL, {"scene.cpp(42): ", "frame done", "(hr=80004005)\n", "\n"}},
      {static_cast<HRESULT>(0x887601C2), {"scene.cpp(42): ", "frame done", "(hr=887601c2)\n", "\n"}},  // lower case
      {S_FALSE, {"scene.cpp(42): ", "frame done", "(hr=00000001)\n", "\n"}},  // any non-zero code
  };
  for (const Case& c : cases) {
    DebugOutputCapture capture;
    EXPECT_EQ(debugTrace("scene.cpp", 42, c.result, "frame done"), c.result);
    EXPECT_EQ(capture.pieces(), c.pieces) << std::hex << c.result;
  }
}

TEST(DebugTrace, FormatsTheWholeLine) {
  struct Case {
    const char* file;
    DWORD line;
    HRESULT result;
    const char* message;
    std::string text;
  } cases[] = {
      {"game\\a.cpp", 7, E_FAIL, "load failed", "game\\a.cpp(7): load failed(hr=80004005)\n\n"},
      {"a.cpp", 7, S_OK, "", "a.cpp(7): \n"},  // empty message
      {"a.cpp", 7, E_FAIL, "", "a.cpp(7): (hr=80004005)\n\n"},
      {"a.cpp", 0xFFFFFFFF, S_OK, "m", "a.cpp(-1): m\n"},  // the line prints signed
      {"", 1, S_OK, "m", "(1): m\n"},
      {"a.cpp", 1, S_OK, "100%s %d", "a.cpp(1): 100%s %d\n"},  // the message is no format
  };
  for (const Case& c : cases) {
    DebugOutputCapture capture;
    debugTrace(c.file, c.line, c.result, c.message);
    EXPECT_EQ(capture.text(), c.text);
  }
}

// The prefix holds 255 characters and its terminator; the line part stays whole.
TEST(DebugTrace, LongFileNameIsCutToFitThePrefix) {
  const std::string linePart = "(12345): ";
  // The nine characters of "(12345): " leave 246 for the file name, so a name of 247 loses one.
  const size_t room = 255 - linePart.size();
  struct Case {
    size_t fileLength;
    size_t keptLength;
  } cases[] = {{room - 1, room - 1}, {room, room}, {room + 1, room}, {1000, room}};
  for (const Case& c : cases) {
    const std::string file(c.fileLength, 'f');
    DebugOutputCapture capture;
    debugTrace(file.c_str(), 12345, S_OK, "m");
    // Ends the test on an empty capture, since the next check indexes the first piece.
    ASSERT_FALSE(capture.pieces().empty());
    EXPECT_EQ(capture.pieces()[0], std::string(c.keptLength, 'f') + linePart) << c.fileLength;
  }
}

TEST(DebugPrint, FormatsWithoutAddingALineBreak) {
  DebugOutputCapture capture;
  // "%05.1f" pads 2.5 with zeros to five characters, and "%x" prints 255 as ff.
  debugPrint("%s=%d %05.1f %x", "frames", -12, 2.5, 255u);
  EXPECT_EQ(capture.pieces(), Pieces{"frames=-12 002.5 ff"});
}

TEST(DebugPrint, CutsTextToItsFirst511Characters) {
  struct Case {
    size_t length;
    size_t sent;
  } cases[] = {{510, 510}, {511, 511}, {512, 511}, {2000, 511}};
  for (const Case& c : cases) {
    std::string text;
    // Cycling letters show which part of the text was kept, where a uniform fill would show only
    // its length.
    for (size_t i = 0; i < c.length; ++i) text.push_back(static_cast<char>('a' + i % 26));
    DebugOutputCapture capture;
    debugPrint("%s", text.c_str());
    EXPECT_EQ(capture.pieces(), Pieces{text.substr(0, c.sent)}) << c.length;
  }
}

}  // namespace
