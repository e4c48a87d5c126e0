// Every file the layer writes (registry, captures, screenshots, recordings, settings) goes
// through this writer, so that a reader only ever finds the old file or the whole new one.
// The bytes go into a new file beside the target, made with O_CREAT|O_EXCL|O_NOFOLLOW under a
// name nobody else holds: nothing planted there is followed or opened. Every write and the
// close are checked, the bytes synced, and only then is the file renamed into place. On any
// failure the temporary file is removed, whatever stood at the target stays as it was, and
// failure() names the file and the reason, for the caller's one line on standard error.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::files {

class WholeFileWriter {
 public:
  // Opens the temporary file beside `path`; see ok(). A target that exists and is not a
  // regular file (a link, a device, a folder) is refused rather than replaced.
  explicit WholeFileWriter(std::string path, mode_t mode = 0644);
  // Not finished: the temporary file is removed and the target left alone.
  ~WholeFileWriter();
  WholeFileWriter(const WholeFileWriter&) = delete;
  WholeFileWriter& operator=(const WholeFileWriter&) = delete;

  // False from the first failure on.
  bool ok() const { return error == 0; }

  // Appends all of `bytes` (a short write is a failure).
  bool write(const void* bytes, size_t size);
  bool write(std::string_view text) { return write(text.data(), text.size()); }

  // Synced, closed, renamed over the target (and the folder synced so the rename lasts).
  bool finish();
  // As finish(), but under `path` (in the same folder) only where nothing is there yet. Where
  // the name is taken: false with ok() still true, so the caller may try another name with
  // the same bytes.
  bool finishAsNew(const std::string& path);

  // The temporary file, for a caller that must put it in place from a signal handler.
  const std::string& temporaryPath() const { return temporary; }
  // The file finish() put in place, and whether a regular file stood there before it.
  const std::string& path() const { return target; }
  bool replacedExisting() const { return replaced; }
  // errno of the first failure (0 if none), and "PATH: reason".
  int errorNumber() const { return error; }
  const std::string& failure() const { return failureText; }

 private:
  bool fail(int number, const std::string& reason = "");
  bool syncAndClose();
  bool moveIntoPlace(const std::string& path);

  std::string target;
  std::string temporary;
  int descriptor = -1;
  int error = 0;
  std::string failureText;
  bool replaced = false;
};

// The folder `path` lies in, where its temporary file is made: "." for a bare name.
std::string folderOf(const std::string& path);

// Every temporary file of `path` starts so: one found while no writer of it can be running
// (under the owner's lock) is a crashed writer's, for the owner to remove.
std::string temporaryPrefixOf(const std::string& path);

// The whole of `bytes` as `path`, through a WholeFileWriter: 0, or the errno of the failure
// with `failure` set as failure() is.
int writeWholeFile(const std::string& path, std::string_view bytes, mode_t mode, std::string& failure);

}  // namespace platform::files
