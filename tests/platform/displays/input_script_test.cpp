// The input script's grammar: what each good line becomes, and which line a bad one names.
#include "headless/input_script.h"

#include <gtest/gtest.h>

#include <sstream>

namespace platform::displays {

// Found by argument lookup beside the event, for the comparisons and messages of the tests.
bool operator==(const ScriptEvent& a, const ScriptEvent& b) {
  return a.frame == b.frame && a.action == b.action && a.argument == b.argument;
}

// GoogleTest calls this to show an event in a failure message; the action appears as its number.
void PrintTo(const ScriptEvent& event, std::ostream* out) {
  *out << "{" << event.frame << ", " << static_cast<int>(event.action) << ", " << event.argument << "}";
}

namespace {

// `events` holds the expected result in the order the parser returns it, which may differ from the
// order of the lines.
struct GoodScript {
  const char* text;
  std::vector<ScriptEvent> events;
};

TEST(InputScriptTest, GoodLinesBecomeEvents) {
  // Between them the cases show that the last line needs no line break, that tabs, repeated spaces
  // and a carriage return count as blanks, and that # starts a comment even directly after a
  // number, as in "254#highest". Events without an argument carry 0.
  const GoodScript scripts[] = {
      {"0 keydown 39\n", {{0, ScriptAction::KeyDown, 39}}},
      {"12 keyup 27", {{12, ScriptAction::KeyUp, 27}}},
      {"3 minimize\n4 restore\n5 close\n6 lose-surfaces\n",
       {{3, ScriptAction::Minimize, 0},
        {4, ScriptAction::Restore, 0},
        {5, ScriptAction::Close, 0},
        {6, ScriptAction::LoseSurfaces, 0}}},
      {"1 wait 250", {{1, ScriptAction::Wait, 250}}},
      {"  7\tkeydown   65  \r\n", {{7, ScriptAction::KeyDown, 65}}},
      {"# a comment\n\n   \n2 keydown 1 # the lowest key\n2 keyup 254#highest\n",
       {{2, ScriptAction::KeyDown, 1}, {2, ScriptAction::KeyUp, 254}}},
      // Ordered by frame; lines of one frame keep their order.
      {"5 keyup 39\n1 keydown 39\n5 keydown 37\n1 wait 10\n",
       {{1, ScriptAction::KeyDown, 39},
        {1, ScriptAction::Wait, 10},
        {5, ScriptAction::KeyUp, 39},
        {5, ScriptAction::KeyDown, 37}}},
      {"10000000 close", {{10000000, ScriptAction::Close, 0}}},  // the last frame a script may name
      {"0 wait 60000", {{0, ScriptAction::Wait, 60000}}},
      {"", {}},
  };
  // Each script gets a fresh `events`, so the comparison covers exactly what this parse produced,
  // including nothing for the empty text.
  for (const GoodScript& script : scripts) {
    std::istringstream in(script.text);
    std::vector<ScriptEvent> events;
    std::string error;
    EXPECT_TRUE(parseInputScript(in, events, error)) << script.text << ": " << error;
    EXPECT_EQ(events, script.events) << script.text;
  }
}

// `error` is the complete message, so both the line number and the quoted word are checked.
struct BadScript {
  const char* text;
  const char* error;
};

TEST(InputScriptTest, MalformedLineIsNamedWithItsNumber) {
  const BadScript scripts[] = {
      {"jump", "line 1: \"jump\" is not a frame number"},
      {"-1 close", "line 1: \"-1\" is not a frame number"},
      {"+1 close", "line 1: \"+1\" is not a frame number"},
      {"4294967296 close", "line 1: \"4294967296\" is not a frame number"},
      {"1", "line 1: an event must follow the frame number"},
      {"1 # only a comment after the frame", "line 1: an event must follow the frame number"},
      {"0 close\n\n1 jump", "line 3: unknown event \"jump\""},
      {"1 KEYDOWN 39", "line 1: unknown event \"KEYDOWN\""},
      {"1 keydown", "line 1: \"keydown\" takes one number"},
      {"1 keyup 39 40", "line 1: \"keyup\" takes one number"},
      {"1 wait", "line 1: \"wait\" takes one number"},
      {"1 close now", "line 1: \"close\" takes no argument"},
      {"1 lose-surfaces 2", "line 1: \"lose-surfaces\" takes no argument"},
      {"1 keydown 0", "line 1: \"0\" is not a virtual-key code (1 to 254)"},
      {"1 keydown 255", "line 1: \"255\" is not a virtual-key code (1 to 254)"},
      {"1 keydown 0x27", "line 1: \"0x27\" is not a virtual-key code (1 to 254)"},
      {"1 wait -5", "line 1: \"-5\" is not a number of milliseconds"},
      {"1 wait 1.5", "line 1: \"1.5\" is not a number of milliseconds"},
      {"10000001 close", "line 1: frame 10000001 is past the last a script may name, 10000000"},
      {"4294967295 keydown 27", "line 1: frame 4294967295 is past the last a script may name, 10000000"},
      {"0 wait 60001", "line 1: a wait of 60001 ms is longer than the longest, 60000"},
      {"0 wait 4294967295", "line 1: a wait of 4294967295 ms is longer than the longest, 60000"},
  };
  for (const BadScript& script : scripts) {
    std::istringstream in(script.text);
    // Starts with one event, so a parser that cleared the list or added to it before failing would
    // change the size checked below.
    std::vector<ScriptEvent> events{{9, ScriptAction::Close, 0}};
    std::string error;
    EXPECT_FALSE(parseInputScript(in, events, error)) << script.text;
    EXPECT_EQ(error, script.error) << script.text;
    EXPECT_EQ(events.size(), 1u) << "a failed parse leaves the caller's events alone: " << script.text;
  }
}

TEST(InputScriptTest, LinesAreBoundedSoAFileWithoutLineBreaksIsRefused) {
  // "0 close" is 7 characters, so 1017 spaces make the line exactly 1024, the longest allowed.
  // Blanks at the end count towards the length.
  const std::string longest = "0 close" + std::string(1024 - 7, ' ');
  std::vector<ScriptEvent> events;
  std::string error;
  // The second line has no line break after it, so the limit is also met at the end of the input.
  std::istringstream fits(longest + "\n" + longest);
  EXPECT_TRUE(parseInputScript(fits, events, error)) << error;
  EXPECT_EQ(events.size(), 2u);

  std::istringstream endless("0 close\n" + longest + " ");
  EXPECT_FALSE(parseInputScript(endless, events, error));
  EXPECT_EQ(error, "line 2: longer than 1024 characters");
  // A mebibyte of zero bytes without a line break is reported as too long, not as a bad frame
  // number, so the length is judged before the content.
  std::istringstream zeros(std::string(1 << 20, '\0'));
  EXPECT_FALSE(parseInputScript(zeros, events, error));
  EXPECT_EQ(error, "line 1: longer than 1024 characters");
}

}  // namespace
}  // namespace platform::displays
