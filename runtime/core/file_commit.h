#pragma once
// The one way a file is written whole. The bytes go to a temporary file beside the file (named
// "<prefix><owner>-<suffix>", owned_files.h, made exclusively and never through a link, so that no
// other user can put anything under its name first, and what a killed writer leaves is recognised
// and removed by the next writer on the same machine in that folder), which is flushed to the disk
// and only then takes the file's name by a rename, after which the folder is flushed too, so that
// the new name (and not only the bytes) survives a power loss or a system crash. A write that fails
// at any step, or is never committed, leaves the file exactly as it was and removes its temporary
// file.
//
// Every writer follows the same rules:
// - A file written, new or replacing one, gets the options' mode (0644), with group write added
//   where its folder is group-writable (a folder shared by several users): never the replaced
//   file's bits, which another user of a shared folder may have opened to everybody (0666).
// - A file that may not be written is refused (EACCES) rather than replaced, which a rename would
//   otherwise do whatever the file's mode. A file without any write permission bit counts as
//   read-only even for root, as a write through the file would be refused for everybody else.
// - The path is resolved under the link rule (checked_path.h): a symbolic link of this user that
//   nobody else could have put at its name is followed, any other link on the way (at the name, in
//   a chain, or as a folder of the path) and anything but a plain file at the name refuse the write
//   before anything is made; reason() then names the entry and says why. Everything after that
//   happens in the file's folder as it was opened, so a folder replaced meanwhile cannot send the
//   file elsewhere.
// - A name that is a symbolic link the rule follows is written at the link's target: the link is
//   followed (to the end of a chain of links) to the file it names, the temporary file is made in
//   that file's folder and renamed over that file, and the link stays as it was. A link to a
//   folder where the file will be delivered (an upload folder) therefore keeps receiving it.
// - With `replace` off an existing name (a link included) is never replaced: the commit fails with
//   EEXIST and the caller may try another name.
// - An output (`asOutput`) is refused (EPERM, reason() saying why) where it would replace one of
//   the program's own files, the data file above all (output_target.h).
// - With `onlyOver` the file is put only over the very file given (a reserved name): when the name
//   holds anything else by then, the commit refuses and leaves it alone.
//
// Thread-safety: one writer per file, used on one thread; the step observer is set by tests
// before they write.

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "runtime/core/checked_path.h"
#include "runtime/core/core_export.h"
#include "runtime/core/unique_fd.h"

namespace rt {

// The steps of a file write, reported to an observer so that tests can watch them (and stop a
// child process at one of them).
enum class FileStep {
  Reserved,      // an empty file now holds a report's name
  TempCreated,   // the temporary file exists and is empty
  TempComplete,  // every byte is in the temporary file, flushed, before the rename
  Renamed,       // the file has its final name
  FolderSynced,  // the folder holding it is flushed
};
using FileStepObserver = void (*)(FileStep step, const std::filesystem::path& path);
RT_CORE_API void setFileStepObserver(FileStepObserver observer);
RT_CORE_API void reportFileStep(FileStep step, const std::filesystem::path& path);

// Flushes the folder's entry list to the disk, the folder resolved under the link rule; 0 or the
// errno of the failure.
RT_CORE_API int syncFolder(const std::filesystem::path& folder);

// Which file a name holds: its device and inode.
struct FileIdentity {
  unsigned long long device = 0;
  unsigned long long inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

struct WholeFileOptions {
  explicit WholeFileOptions(std::string prefix = ".qev-tmp-", std::string suffix = {})
      : tempPrefix(std::move(prefix)), tempSuffix(std::move(suffix)) {}
  WholeFileOptions& keepExisting() {
    replace = false;
    return *this;
  }
  WholeFileOptions& withNewMode(mode_t mode) {
    newMode = mode;
    return *this;
  }
  WholeFileOptions& onlyOver(FileIdentity file) {
    expected = file;
    return *this;
  }
  // A run's output: never one of the program's own files (output_target.h).
  WholeFileOptions& asOutput() {
    output = true;
    return *this;
  }

  std::string tempPrefix;  // the temporary file's "<prefix><owner>-<suffix>"
  std::string tempSuffix;
  bool replace = true;    // false: an existing name is kept and the commit fails with EEXIST
  mode_t newMode = 0644;  // the permission bits of a file that did not exist
  std::optional<FileIdentity> expected;  // the one file the commit may replace
  bool output = false;                   // true: refused over the program's own files (EPERM)
};

class RT_CORE_API WholeFileWriter {
 public:
  WholeFileWriter(std::filesystem::path target, WholeFileOptions options);
  // Abandons a write that was not committed.
  ~WholeFileWriter();
  WholeFileWriter(const WholeFileWriter&) = delete;
  WholeFileWriter& operator=(const WholeFileWriter&) = delete;

  // Removes the temporary files of ended writers in the folder, checks that the file may be
  // replaced and creates the temporary file; 0 or the errno of the failure.
  int open();
  // The most copyExisting() copies: 64 MiB, far above any file the product appends to (a bank
  // file of a year of checks), so that a huge or sparse file put at the name is refused at once
  // instead of being copied into a real file of that size.
  static constexpr uintmax_t kMaxCopiedBytes = 64ull * 1024 * 1024;

  // Starts the file with the bytes of the file it replaces (for an append), read without
  // following a link or waiting on a pipe; `copied` receives how many. 0 (nothing copied when
  // there is no file yet) or the errno of the failure (EFBIG, with reason() saying so, for a file
  // above kMaxCopiedBytes).
  int copyExisting(uintmax_t& copied);
  // Adds bytes to the file (buffered); false once any write has failed.
  bool write(std::string_view bytes);
  // Writes the buffered bytes out now; 0 or the errno of the first failed write.
  int flush();
  // The errno of the first failed write, 0 while every write succeeded.
  int error() const { return error_; }
  // Flushes the temporary file to the disk and gives it the file's name; 0 or the errno of the
  // failure (the file then as it was). Without `replace`, an EEXIST leaves the write open for
  // commitAs() under another name.
  int commit();
  // The same under another name in the file's folder (for writers that choose a free name).
  int commitAs(const std::filesystem::path& name);
  // Drops the write: the temporary file goes, the file's name is never touched.
  void abandon();
  // Why `error` (returned by a step) happened: the entry the link rule refused and why, or the
  // errno's text.
  std::string reason(int error) const;
  // The refusal alone: empty unless the link rule or a replaced name refused the write.
  const std::string& refusal() const { return refusal_; }

  // The file written: the target, or the file a link of this user named by the target leads to.
  const std::filesystem::path& target() const { return target_; }
  const std::filesystem::path& tempPath() const { return temp_; }

 private:
  int complete();
  int place(const std::string& name);
  int refuse(int error, const std::string& why);
  int refuseTooLarge();

  std::filesystem::path target_;
  WholeFileOptions options_;
  CheckedPath where_;  // the target's folder, open, and its name there
  std::string refusal_;
  std::filesystem::path temp_;
  std::string tempName_;
  std::string buffer_;
  mode_t mode_ = 0644;
  UniqueFd fd_;  // the temporary file while it is written
  int error_ = 0;
  bool complete_ = false;
};

// Writes `bytes` as the whole file `target` (see WholeFileWriter); 0 or the errno of the failure,
// whose reason goes to `reason` when given.
RT_CORE_API int writeFileWhole(const std::filesystem::path& target, std::string_view bytes,
                               const WholeFileOptions& options, std::string* reason = nullptr);

// Gives an existing file another name in the same file system and flushes the folders; 0 or the
// errno of the failure. Without `replace` a file under the new name is kept (EEXIST). A symbolic
// link is moved as the link it is. Both folders are resolved under the link rule and the rename is
// done in them (renameat).
RT_CORE_API int moveFile(const std::filesystem::path& from, const std::filesystem::path& to,
                         bool replace);

}  // namespace rt
