// The host's registry store: one text file per root, its exact bytes, where it lives, and what
// becomes of a damaged one.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../file_size_limit.h"
#include "registry_scratch.h"
#include "testing/debug_output.h"
#include "win32.h"

namespace {

using platform::testing::captureDebugOutput;

// An empty value stands for a variable that is not set, so the case tables below can describe both
// states with plain strings.
void putEnvironment(const char* name, const std::string& value) {
  if (value.empty()) {
    unsetenv(name);
  } else {
    setenv(name, value.c_str(), 1);
  }
}

// Puts the variables back as they were.
class EnvironmentSave {
 public:
  explicit EnvironmentSave(std::vector<std::string> names) : names(std::move(names)) {
    // The parameter has the member's name and has been moved from, so the loop must go through
    // this-> to see the names.
    for (const std::string& name : this->names) {
      const char* value = std::getenv(name.c_str());
      // An unset variable is recorded as empty, which putEnvironment turns back into unsetenv when
      // the object goes.
      values.push_back(value == nullptr ? "" : value);
    }
  }
  ~EnvironmentSave() {
    for (size_t i = 0; i < names.size(); ++i) putEnvironment(names[i].c_str(), values[i]);
  }

 private:
  std::vector<std::string> names;
  std::vector<std::string> values;
};

// Creates the key with every missing level above it and hands it to the caller to close. A failure
// is recorded with EXPECT, because ASSERT cannot be used in a function that returns a value; the
// key is then still null unless the call set it.
HKEY createKey(HKEY root, const char* path) {
  HKEY key = nullptr;
  EXPECT_EQ(RegCreateKeyExA(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  return key;
}

TEST(RegistryStore, TheFileHoldsEachKeyAndItsValuesInHexadecimal) {
  RegistryScratch scratch;
  const HKEY key = createKey(HKEY_CURRENT_USER, "Software\\QuorrelTests");
  const DWORD count = 2;
  ASSERT_EQ(RegSetValueExA(key, "Count", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&count), 4), ERROR_SUCCESS);
  // Eight bytes: the seven letters and the terminating zero, which is stored as part of the text.
  ASSERT_EQ(RegSetValueExA(key, "Name", 0, REG_SZ, reinterpret_cast<const BYTE*>("Quorrel"), 8), ERROR_SUCCESS);
  RegCloseKey(key);
  // A value line is the quoted name, the type's number and the raw bytes. The DWORD 2 is type 4
  // with its low byte first, 02000000; the string is type 1 and ends in its zero, 00.
  EXPECT_EQ(scratch.read("HKEY_CURRENT_USER.txt"),
            "quorrel-registry 1\n"
            "[Software\\QuorrelTests]\n"
            "\"Count\"=4:02000000\n"
            "\"Name\"=1:51756f7272656c00\n"
            "end\n");
}

TEST(RegistryStore, EachRootHasItsOwnFile) {
  RegistryScratch scratch;
  const DWORD value = 1;
  for (const HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CLASSES_ROOT, HKEY_USERS}) {
    ASSERT_EQ(RegSetValueExA(root, "At the root", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4),
              ERROR_SUCCESS);
  }
  for (const char* file : {"HKEY_LOCAL_MACHINE.txt", "HKEY_CLASSES_ROOT.txt", "HKEY_USERS.txt"}) {
    // Values set on the root itself stand before any bracketed key, so these files have no key
    // line at all.
    EXPECT_EQ(scratch.read(file), "quorrel-registry 1\n\"At the root\"=4:01000000\nend\n") << file;
  }
  // A root that nothing was written to gets no file.
  EXPECT_FALSE(std::filesystem::exists(scratch.file("HKEY_CURRENT_USER.txt")));
}

TEST(RegistryStore, NamesOfAnyBytesComeBackAndKeepTheFileWhole) {
  RegistryScratch scratch;
  // Both names hold characters the file format uses itself, such as the bracket, quote, equals
  // sign, percent and line break, besides bytes outside ASCII. Written as they are, they would end
  // a name or a line too early.
  const std::string keyName = "Odd ]%\x01\xE9 key";
  const std::string valueName = "\"quoted\"=%\n\xFF";
  const HKEY key = createKey(HKEY_CURRENT_USER, ("Software\\" + keyName).c_str());
  ASSERT_EQ(RegSetValueExA(key, valueName.c_str(), 0, REG_BINARY, reinterpret_cast<const BYTE*>("\n\0"), 2),
            ERROR_SUCCESS);
  RegCloseKey(key);

  // Capture starts only for the reading back. Its staying empty shows that the file was not
  // reported as damaged.
  const auto capture = captureDebugOutput();
  HKEY reopened = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, ("Software\\" + keyName).c_str(), 0, KEY_READ, &reopened), ERROR_SUCCESS);
  BYTE data[4] = {};
  // The buffer is larger than the value, so the size of 2 that comes back is the stored length,
  // with the zero byte after the line break counted.
  DWORD size = sizeof data;
  EXPECT_EQ(RegQueryValueExA(reopened, valueName.c_str(), nullptr, nullptr, data, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 2u);
  EXPECT_EQ(data[0], '\n');
  RegCloseKey(reopened);
  EXPECT_EQ(capture.text(), "");
}

TEST(RegistryStore, ADamagedFileIsReportedAndReadAsEmpty) {
  // Each row breaks a rule of the format: the header line, a closing "end" with its line break,
  // whole bytes of hexadecimal, a numeric type, no empty level in a key path, no unknown lines,
  // and nothing after the end.
  const char* const damaged[] = {
      "",
      "not a registry\n",
      "quorrel-registry 1\n[Software]\n",                        // cut before its end
      "quorrel-registry 1\n[Software]\n\"A\"=4:0200000\nend\n",  // odd hexadecimal
      "quorrel-registry 1\n[Software]\n\"A\"=x:00\nend\n",
      "quorrel-registry 1\n[Software\\\\Twice]\nend\n",
      "quorrel-registry 1\nstray line\nend\n",
      "quorrel-registry 1\nend\n[Software]\n",
      "quorrel-registry 1\nend",
  };
  for (const char* contents : damaged) {
    SCOPED_TRACE(contents);
    RegistryScratch scratch;
    scratch.write("HKEY_CURRENT_USER.txt", contents);
    const auto capture = captureDebugOutput();
    HKEY key = nullptr;
    // Several of the rows hold a well-formed [Software] line before or after the fault. Not
    // finding that key shows that the whole file is dropped, not just its bad line.
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_NE(capture.text().find("HKEY_CURRENT_USER.txt is damaged"), std::string::npos) << capture.text();
    EXPECT_EQ(scratch.read("HKEY_CURRENT_USER.txt"), contents) << "reading leaves the file alone";
  }
}

TEST(RegistryStore, AWriteOverADamagedFileKeepsItsContentsAside) {
  RegistryScratch scratch;
  scratch.write("HKEY_CURRENT_USER.txt", "garbage\n");
  const auto capture = captureDebugOutput();
  const DWORD value = 5;
  ASSERT_EQ(RegSetValueExA(HKEY_CURRENT_USER, "Fresh", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4),
            ERROR_SUCCESS);
  EXPECT_EQ(scratch.read("HKEY_CURRENT_USER.txt.damaged"), "garbage\n");
  // Nothing is salvaged into the new file: it holds the fresh value alone, and the old bytes are
  // found only in the copy set aside.
  EXPECT_EQ(scratch.read("HKEY_CURRENT_USER.txt"), "quorrel-registry 1\n\"Fresh\"=4:05000000\nend\n");
  EXPECT_NE(capture.text().find("kept in"), std::string::npos) << capture.text();
}

TEST(RegistryStore, EachDamagedFileIsKeptAsideWithoutOverwritingAnEarlierOne) {
  RegistryScratch scratch;
  const DWORD value = 5;
  for (const char* garbage : {"first garbage\n", "second garbage\n"}) {
    // Replaces the good file the previous round wrote, so the second write meets damage again
    // while the first .damaged copy is still there. The second copy must then take the suffix .2.
    scratch.write("HKEY_CURRENT_USER.txt", garbage);
    ASSERT_EQ(RegSetValueExA(HKEY_CURRENT_USER, "Fresh", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4),
              ERROR_SUCCESS);
  }
  EXPECT_EQ(scratch.read("HKEY_CURRENT_USER.txt.damaged"), "first garbage\n");
  EXPECT_EQ(scratch.read("HKEY_CURRENT_USER.txt.damaged.2"), "second garbage\n");
}

TEST(RegistryStore, AKeyNameHoldingTheSeparatorStaysOneKeyThroughAWrite) {
  RegistryScratch scratch;
  // %5C is an escaped backslash within one name, so this is a single key and not b under a.
  scratch.write("HKEY_CURRENT_USER.txt", "quorrel-registry 1\n[a%5Cb]\n\"v\"=4:01000000\nend\n");
  const DWORD value = 2;
  ASSERT_EQ(RegSetValueExA(HKEY_CURRENT_USER, "w", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4),
            ERROR_SUCCESS);
  // Setting a value on the root rewrites the whole file, the untouched key included. Its backslash
  // must be escaped again, here in lower case; written bare, it would turn the key into two levels
  // at the next read.
  EXPECT_EQ(scratch.read("HKEY_CURRENT_USER.txt"),
            "quorrel-registry 1\n\"w\"=4:02000000\n[a%5cb]\n\"v\"=4:01000000\nend\n");
}

// "a\a\...": `depth` levels of key.
std::string nestedPath(size_t depth) {
  std::string path = "a";
  // Starts at 1 because the first name is already there: depth 3 appends twice and gives "a\a\a".
  for (size_t level = 1; level < depth; ++level) path += "\\a";
  return path;
}

TEST(RegistryStore, KeysNestDownToTheDepthOfThePlatformAndNoFurther) {
  RegistryScratch scratch;
  const std::string deepest = nestedPath(512);
  HKEY key = createKey(HKEY_CURRENT_USER, deepest.c_str());
  RegCloseKey(key);
  const std::string contents = scratch.read("HKEY_CURRENT_USER.txt");
  EXPECT_EQ(contents, "quorrel-registry 1\n[" + deepest + "]\nend\n") << "a chain is one line, not one a level";
  // Opens the deepest key to try one more level from its handle. The limit counts from the root,
  // so the short path "b" is refused just as the full path of 513 levels is.
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, deepest.c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);
  EXPECT_EQ(RegCreateKeyExA(key, "b", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_BADKEY);
  EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, nestedPath(513).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            &key, nullptr),
            ERROR_BADKEY);
  // The first 512 levels of the refused path are allowed by themselves, but they already exist,
  // and the file must stay the same byte for byte.
  EXPECT_EQ(scratch.read("HKEY_CURRENT_USER.txt"), contents) << "a refused key writes nothing";
}

TEST(RegistryStore, AFileNestedDeeperThanThePlatformAllowsIsDamagedNotACrash) {
  // 513 is the first depth past the limit. 300000 is deep enough that a reader calling itself once
  // per level could run out of stack before it reported anything.
  for (const size_t depth : {size_t{513}, size_t{300000}}) {
    SCOPED_TRACE(depth);
    RegistryScratch scratch;
    scratch.write("HKEY_CURRENT_USER.txt", "quorrel-registry 1\n[" + nestedPath(depth) + "]\nend\n");
    const auto capture = captureDebugOutput();
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "a", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_NE(capture.text().find("a key nested deeper than 512 levels"), std::string::npos) << capture.text();
  }
}

TEST(RegistryStore, ValuesKeepTheirOrderThroughDeletesAndSetsAgain) {
  RegistryScratch scratch;
  const HKEY key = createKey(HKEY_CURRENT_USER, "Many");
  const int count = 20;
  for (int i = 0; i < count; ++i) {
    const DWORD value = static_cast<DWORD>(i);
    const std::string name = "v" + std::to_string(i);
    ASSERT_EQ(RegSetValueExA(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4),
              ERROR_SUCCESS);
  }
  // Names are matched without regard to case, so this removes the value created as "v1".
  ASSERT_EQ(RegDeleteValueA(key, "V1"), ERROR_SUCCESS);
  const DWORD changed = 7;
  // Setting a value that exists changes its data in place: it keeps its position and its first
  // spelling, "v2". The deleted one set next is new again and goes to the end as "V1".
  ASSERT_EQ(RegSetValueExA(key, "V2", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&changed), 4), ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueExA(key, "V1", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&changed), 4), ERROR_SUCCESS);
  // Looks up values on both sides of the gap the delete left, up to the last of the first twenty,
  // so a lookup still using old positions would answer a neighbour's number.
  for (const int i : {0, 2, 10, count - 1}) {
    DWORD value = 0;
    DWORD size = sizeof value;
    const std::string name = "V" + std::to_string(i);
    ASSERT_EQ(RegQueryValueExA(key, name.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size),
              ERROR_SUCCESS)
        << name;
    EXPECT_EQ(value, i == 2 ? changed : static_cast<DWORD>(i)) << name;
  }
  RegCloseKey(key);
  const std::string contents = scratch.read("HKEY_CURRENT_USER.txt");
  const std::string head = "quorrel-registry 1\n[Many]\n\"v0\"=4:00000000\n\"v2\"=4:07000000\n\"v3\"";
  // Data is hexadecimal, so the 19 of v19 reads 13000000. The re-created V1 follows it directly
  // before the end line.
  const std::string tail = "\n\"v19\"=4:13000000\n\"V1\"=4:07000000\nend\n";
  EXPECT_EQ(contents.compare(0, head.size(), head), 0) << contents;
  EXPECT_EQ(contents.compare(contents.size() - tail.size(), tail.size(), tail), 0)
      << "a deleted value set again comes last with its new spelling: " << contents;
}

TEST(RegistryStore, LivesInTheUsersConfigFolderUnlessMoved) {
  RegistryScratch scratch;
  // Joining an empty name leaves a trailing separator, so the names appended below lie inside the
  // scratch folder.
  const std::string base = scratch.file("").string();
  struct Case {
    std::string registryDir;  // empty: not set
    std::string configHome;
    std::string home;
    std::string expectedFile;
  };
  // QUORREL_REGISTRY_DIR comes first and is used as it is; next an absolute XDG_CONFIG_HOME with
  // quorrel below it; last .config/quorrel under HOME. A relative XDG_CONFIG_HOME is passed over
  // as if unset. The expected files all differ, so one left by an earlier case cannot satisfy a
  // later one.
  const Case cases[] = {
      {"", base + "config", base + "home", base + "config/quorrel/HKEY_CURRENT_USER.txt"},
      {"", "", base + "home", base + "home/.config/quorrel/HKEY_CURRENT_USER.txt"},
      {"", "relative/ignored", base + "home2", base + "home2/.config/quorrel/HKEY_CURRENT_USER.txt"},
      {base + "moved", base + "config2", base + "home3", base + "moved/HKEY_CURRENT_USER.txt"},
  };
  // Saves only these two, because scratch puts QUORREL_REGISTRY_DIR back itself. Declared after
  // scratch, it is undone first.
  const EnvironmentSave saved({"HOME", "XDG_CONFIG_HOME"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expectedFile);
    putEnvironment("QUORREL_REGISTRY_DIR", c.registryDir);
    putEnvironment("XDG_CONFIG_HOME", c.configHome);
    putEnvironment("HOME", c.home);
    const DWORD value = 1;
    EXPECT_EQ(RegSetValueExA(HKEY_CURRENT_USER, "Here", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4),
              ERROR_SUCCESS);
    // None of these folders was made beforehand, so the write must also have created every missing
    // level of the path.
    EXPECT_TRUE(std::filesystem::exists(c.expectedFile));
  }
}

LSTATUS setNumber(const char* name, DWORD value) {
  return RegSetValueExA(HKEY_CURRENT_USER, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4);
}

// HOME unset or relative names no folder: nothing lands in the folder the program happens to be
// in, nor at the root; each change fails, and the player is told once.
TEST(RegistryStore, WithoutAnAbsoluteFolderNothingIsStoredAndThatIsSaidOnce) {
  RegistryScratch scratch;
  ScratchFolder here;
  struct Case {
    std::string configHome;  // empty: unset
    std::string home;
  };
  // Unset and relative values in several mixtures; none of them offers an absolute path to fall
  // back on.
  const Case cases[] = {{"", ""}, {"", "player"}, {"config", "player"}, {"config", ""}};
  const EnvironmentSave saved({"HOME", "XDG_CONFIG_HOME"});
  ::testing::internal::CaptureStderr();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.configHome + " " + c.home);
    putEnvironment("QUORREL_REGISTRY_DIR", "");
    putEnvironment("XDG_CONFIG_HOME", c.configHome);
    putEnvironment("HOME", c.home);
    EXPECT_EQ(setNumber("Here", 1), ERROR_CANTWRITE);
    DWORD size = 0;
    // Reading does not report the missing folder: the value is simply not there, as in an empty
    // store.
    EXPECT_EQ(RegQueryValueExA(HKEY_CURRENT_USER, "Here", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
    EXPECT_TRUE(std::filesystem::is_empty(std::filesystem::current_path()));
  }
  // Standard error was captured across all the cases, so the message is counted over the four
  // failed changes together and not once for each.
  const std::string said = ::testing::internal::GetCapturedStderr();
  const std::string line = "registry: values are not kept: no folder for the program's files";
  EXPECT_NE(said.find(line), std::string::npos) << said;
  // The first and the last occurrence are at the same place only when there is exactly one.
  EXPECT_EQ(said.find(line), said.rfind(line)) << said;
}

std::vector<std::string> namesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  // A directory is listed in no particular order; sorting lets the result be compared with a fixed
  // list.
  std::sort(names.begin(), names.end());
  return names;
}

// A link planted beside the store, at any name the store writes, never carries its text.
TEST(RegistryStore, ALinkPlantedBesideTheStoreIsNeverFollowed) {
  for (const char* planted : {"HKEY_CURRENT_USER.txt.new", "HKEY_CURRENT_USER.txt", "HKEY_CURRENT_USER.lock"}) {
    SCOPED_TRACE(planted);
    RegistryScratch scratch;
    const std::filesystem::path victim = scratch.file("victim");
    // The target is a valid store, so a link that was followed would be read without complaint and
    // then rewritten with the new value, which the comparison below would show.
    scratch.write("victim", "quorrel-registry 1\n\"Kept\"=4:01000000\nend\n");
    std::filesystem::create_symlink(victim, scratch.file(planted));
    const auto capture = captureDebugOutput();
    ::testing::internal::CaptureStderr();
    // The status is not checked, since what matters here is only that the target and the link are
    // both left as they were, whether or not the value could be stored.
    setNumber("Written", 2);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(scratch.read("victim"), "quorrel-registry 1\n\"Kept\"=4:01000000\nend\n");
    EXPECT_TRUE(std::filesystem::is_symlink(scratch.file(planted)));
  }
}

TEST(RegistryStore, AFullDiskKeepsTheOldFileAndLeavesNothingBeside) {
  RegistryScratch scratch;
  ASSERT_EQ(setNumber("Before", 1), ERROR_SUCCESS);
  const std::string before = scratch.read("HKEY_CURRENT_USER.txt");
  // Written as hexadecimal these bytes take 200000 characters, far beyond the 4096 allowed below,
  // so the write fails partway.
  const std::vector<BYTE> big(100000, 'x');
  ::testing::internal::CaptureStderr();
  {
    FileSizeLimit limit(4096);
    EXPECT_EQ(RegSetValueExA(HKEY_CURRENT_USER, "Big", 0, REG_BINARY, big.data(), DWORD(big.size())),
              ERROR_CANTWRITE);
  }
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(said, "registry: cannot write " + scratch.file("HKEY_CURRENT_USER.txt").string() +
                      ": File too large; the values stay as they were\n");
  EXPECT_EQ(scratch.read("HKEY_CURRENT_USER.txt"), before);
  // The lock file stays after a write, but no partly written file may. A leftover would show up
  // here under its own name.
  EXPECT_EQ(namesIn(scratch.file("")), (std::vector<std::string>{"HKEY_CURRENT_USER.lock", "HKEY_CURRENT_USER.txt"}));
}

TEST(RegistryStore, AWriteLeftByAKilledWriterIsClearedByTheNext) {
  RegistryScratch scratch;
  scratch.write("HKEY_CURRENT_USER.txt.partial-0badf00d", "quorrel-registry 1\n[Half");
  scratch.write("HKEY_LOCAL_MACHINE.txt.partial-0badf00d", "another root's");
  ASSERT_EQ(setNumber("Next", 1), ERROR_SUCCESS);
  // Only leftovers of the root being written are removed. The other root's partial file is not
  // this writer's to clear and stays.
  EXPECT_EQ(namesIn(scratch.file("")), (std::vector<std::string>{"HKEY_CURRENT_USER.lock", "HKEY_CURRENT_USER.txt",
                                                                  "HKEY_LOCAL_MACHINE.txt.partial-0badf00d"}));
}

// Values are changed only in a folder nobody else may write in; they are still read from any.
TEST(RegistryStore, AFolderOthersMayWriteInIsNotChanged) {
  struct Case {
    mode_t mode;
    uid_t owner;
    LSTATUS expected;
  };
  const uid_t me = geteuid();
  // Writing by the group is accepted, writing by everyone is not, and the sticky bit of 01777 does
  // not change that.
  std::vector<Case> cases = {{0700, me, ERROR_SUCCESS}, {0775, me, ERROR_SUCCESS}, {0777, me, ERROR_ACCESS_DENIED},
                             {01777, me, ERROR_ACCESS_DENIED}};
  // Only the superuser can give a folder away.
  if (me == 0) cases.push_back({0755, 65534, ERROR_ACCESS_DENIED});
  for (const Case& c : cases) {
    // The mode is printed in decimal: 0777 appears as 511 in a failure's trace.
    SCOPED_TRACE(std::to_string(c.mode) + " owner " + std::to_string(c.owner));
    RegistryScratch scratch;
    scratch.write("HKEY_CURRENT_USER.txt", "quorrel-registry 1\n\"Old\"=4:01000000\nend\n");
    ASSERT_EQ(chmod(scratch.file("").c_str(), c.mode), 0);
    // A group of -1 leaves the group alone. For the cases owned by this user the call changes
    // nothing.
    ASSERT_EQ(chown(scratch.file("").c_str(), c.owner, static_cast<gid_t>(-1)), 0);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(setNumber("New", 2), c.expected);
    const std::string said = ::testing::internal::GetCapturedStderr();
    DWORD old = 0;
    DWORD size = sizeof old;
    // Checked for every case before the refused ones are singled out, because reading must work
    // whatever the folder's mode or owner.
    EXPECT_EQ(RegQueryValueExA(HKEY_CURRENT_USER, "Old", nullptr, nullptr, reinterpret_cast<BYTE*>(&old), &size),
              ERROR_SUCCESS);
    if (c.expected == ERROR_SUCCESS) continue;
    // Searching backwards from position 0 can match only at the start, so the message must begin
    // with this text. parent_path drops the trailing separator that file("") leaves.
    EXPECT_EQ(said.rfind("registry: " + scratch.file("").parent_path().string() + " is not changed: ", 0), 0u) << said;
    EXPECT_EQ(scratch.read("HKEY_CURRENT_USER.txt"), "quorrel-registry 1\n\"Old\"=4:01000000\nend\n");
    // Takes the folder back before scratch goes out of scope and removes it.
    ASSERT_EQ(chown(scratch.file("").c_str(), me, static_cast<gid_t>(-1)), 0);
  }
}

}  // namespace
