// The one writer of every file the layer writes: the old file or the whole new one, nothing
// followed, nothing left beside, and each failure named with its file.
#include "whole_file_writer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../file_size_limit.h"
#include "scratch_folder.h"

namespace {

using platform::files::WholeFileWriter;
using platform::files::writeWholeFile;

// The names are sorted because directory_iterator promises no order. Tests compare the whole list,
// so a temporary file left beside the target makes them fail.
std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(WholeFileWriter, ReplacesTheFileWholeAndLeavesNothingBeside) {
  ScratchFolder scratch;
  scratch.writeFile("store.txt", "old");
  // The path is spelled out in full here, while stat below and the other tests use bare names,
  // which only works while the scratch folder is the current one.
  WholeFileWriter writer(scratch.path() + "/store.txt", 0600);
  ASSERT_TRUE(writer.write("new "));
  // Even with 100004 bytes handed over, the old contents must still be read under the name until
  // finish.
  ASSERT_TRUE(writer.write(std::string(100000, 'x')));
  EXPECT_EQ(scratch.readFile("store.txt"), "old") << "replaced before it was whole";
  ASSERT_TRUE(writer.finish());
  EXPECT_TRUE(writer.replacedExisting());
  EXPECT_EQ(scratch.readFile("store.txt"), "new " + std::string(100000, 'x'));
  EXPECT_EQ(namesIn(scratch.path()), std::vector<std::string>{"store.txt"});
  struct stat status;
  ASSERT_EQ(stat("store.txt", &status), 0);
  // The mask drops the file-type bits, leaving the permissions asked for in the constructor.
  EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST(WholeFileWriter, ANewFileIsNotReportedAsReplacingOne) {
  ScratchFolder scratch;
  WholeFileWriter writer("fresh.txt");
  ASSERT_TRUE(writer.write("bytes"));
  ASSERT_TRUE(writer.finish());
  EXPECT_FALSE(writer.replacedExisting());
  EXPECT_EQ(scratch.readFile("fresh.txt"), "bytes");
}

TEST(WholeFileWriter, AnUnfinishedWriterLeavesNoTrace) {
  ScratchFolder scratch;
  scratch.writeFile("kept.txt", "old");
  {
    // The inner block destroys the writer without a finish, so its clean-up is done before the
    // checks.
    WholeFileWriter writer("kept.txt");
    ASSERT_TRUE(writer.write("half"));
  }
  EXPECT_EQ(scratch.readFile("kept.txt"), "old");
  EXPECT_EQ(namesIn(scratch.path()), std::vector<std::string>{"kept.txt"});
}

// What stands at the target and is no regular file is refused, never followed or replaced.
TEST(WholeFileWriter, RefusesATargetThatIsNoRegularFile) {
  ScratchFolder scratch;
  scratch.writeFile("victim", "precious");
  ASSERT_EQ(symlink("victim", "link.txt"), 0);
  ASSERT_EQ(mkfifo("pipe.txt", 0600), 0);
  scratch.makeFolder("folder.txt");
  // The three names are a link to a regular file, a pipe and a folder. Opening the pipe for
  // writing could block for lack of a reader, so a missing check might show as a hang and not as a
  // failure.
  for (const char* name : {"link.txt", "pipe.txt", "folder.txt"}) {
    WholeFileWriter writer(name);
    EXPECT_FALSE(writer.write("planted")) << name;
    // The refusal lasts: after the failed write, finish fails too and the message still names the
    // target.
    EXPECT_FALSE(writer.finish()) << name;
    EXPECT_EQ(writer.failure(), std::string(name) + ": it is not a regular file");
  }
  EXPECT_EQ(scratch.readFile("victim"), "precious");
  EXPECT_TRUE(std::filesystem::is_symlink("link.txt"));
  EXPECT_EQ(namesIn(scratch.path()), (std::vector<std::string>{"folder.txt", "link.txt", "pipe.txt", "victim"}));
}

// A link planted at the target after the writer began is replaced as a name, not followed.
TEST(WholeFileWriter, ALinkPlantedWhileWritingIsNotFollowed) {
  ScratchFolder scratch;
  scratch.writeFile("victim", "precious");
  WholeFileWriter writer("store.txt");
  ASSERT_TRUE(writer.write("registry"));
  // The name was free when the writer began and the write succeeded, so it takes a second look at
  // the target in finish to refuse the link.
  ASSERT_EQ(symlink("victim", "store.txt"), 0);
  EXPECT_FALSE(writer.finish());
  EXPECT_EQ(writer.failure(), "store.txt: it is not a regular file");
  EXPECT_EQ(scratch.readFile("victim"), "precious");
}

TEST(WholeFileWriter, AFullDiskKeepsTheOldFileAndNamesTheNewOne) {
  ScratchFolder scratch;
  scratch.writeFile("store.txt", "old");
  std::string failure;
  {
    // The limit of 4096 bytes lies below the 10000 to be written, so the write fails partway. The
    // block ends the limit before the results are read.
    FileSizeLimit limit(4096);
    // The error number is returned, and the text goes into failure as the file name, a colon and
    // the system's message.
    EXPECT_EQ(writeWholeFile("store.txt", std::string(10000, 'x'), 0644, failure), EFBIG);
  }
  EXPECT_EQ(failure, "store.txt: File too large");
  EXPECT_EQ(scratch.readFile("store.txt"), "old");
  EXPECT_EQ(namesIn(scratch.path()), std::vector<std::string>{"store.txt"});
}

TEST(WholeFileWriter, AFolderThatCannotBeWrittenIsNamed) {
  ScratchFolder scratch;
  std::string failure;
  EXPECT_EQ(writeWholeFile("missing/store.txt", "bytes", 0644, failure), ENOENT);
  // The message names the file asked for, whatever name the bytes were to be written under first.
  EXPECT_EQ(failure, "missing/store.txt: No such file or directory");
}

TEST(WholeFileWriter, AsNewItTakesTheFirstFreeNameAndOverwritesNothing) {
  ScratchFolder scratch;
  scratch.writeFile("shot.png", "earlier");
  WholeFileWriter writer("shot.png");
  ASSERT_TRUE(writer.write("picture"));
  // A taken name gives false but does not spoil the writer: ok() stays true, and the next name is
  // tried without writing the bytes again.
  EXPECT_FALSE(writer.finishAsNew("shot.png"));
  EXPECT_TRUE(writer.ok());
  ASSERT_TRUE(writer.finishAsNew("shot-2.png"));
  // path() follows to the name that was taken in the end.
  EXPECT_EQ(writer.path(), "shot-2.png");
  EXPECT_EQ(scratch.readFile("shot.png"), "earlier");
  EXPECT_EQ(scratch.readFile("shot-2.png"), "picture");
  // "-" sorts before ".", so shot-2.png comes first.
  EXPECT_EQ(namesIn(scratch.path()), (std::vector<std::string>{"shot-2.png", "shot.png"}));
}

}  // namespace
