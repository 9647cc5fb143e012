#include "runtime/data/database_files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>

#include "runtime/core/checked_path.h"
#include "runtime/core/shared_folder.h"
#include "runtime/core/unique_fd.h"
#include "runtime/data/database.h"

namespace rt {
namespace {

constexpr const char* kJournalSuffixes[] = {"-wal", "-shm"};

std::string folderOf(const std::string& file) {
  const std::filesystem::path p(file);
  return p.has_parent_path() ? p.parent_path().string() : ".";
}

[[noreturn]] void refuse(int code, const std::string& path, const std::string& why) {
  throw SqlError(code, openRefusalText(path, why, code));
}

// The data file SQLite opened: `path` with its symbolic links followed, beside which it keeps
// "-wal" and "-shm".
std::string openedFile(sqlite3* db, const std::string& path) {
  const char* name = sqlite3_db_filename(db, "main");
  return name && *name ? name : path;
}

std::string userName(uid_t uid) {
  struct passwd entry {};
  struct passwd* found = nullptr;
  char text[1024];
  if (::getpwuid_r(uid, &entry, text, sizeof text, &found) == 0 && found) return found->pw_name;
  return "user " + std::to_string(uid);
}

// Why this user may not write `file`.
std::string writeProblem(const std::string& file) {
  if (::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0) return std::strerror(errno);
  return "it was opened read-only";
}

// Gives the plain file of this user at `file` the permission bits `add` on top of its own, and
// where its folder is group-writable the folder's group and group write (rt::sharedFileModeAt). A
// link, a file with a second name or of another user stays as it is. 0 or the errno.
int shareOwnFile(const std::string& file, mode_t add) {
  const UniqueFd fd(::open(file.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  if (!fd) return errno;
  int error = 0;
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) {
    error = errno;
  } else if (!S_ISREG(st.st_mode) || st.st_nlink != 1 || st.st_uid != ::geteuid()) {
    error = EPERM;
  } else {
    const CheckedPath folder = CheckedPath::resolve(folderOf(file), CheckedPath::Last::Folder);
    const std::optional<gid_t> group =
        folder.ok() ? sharedFolderGroupAt(folder.folder()) : std::nullopt;
    if (group && st.st_gid != *group)
      (void)!::fchownat(fd.get(), "", static_cast<uid_t>(-1), *group, AT_EMPTY_PATH);
    const mode_t mode = folder.ok() ? sharedFileModeAt(folder.folder(), (st.st_mode & 07777) | add)
                                    : (st.st_mode & 07777) | add;
    // A path-only handle has no fchmod; its name under /proc/self/fd leads to the same file.
    if (mode != (st.st_mode & 07777) &&
        ::chmod(("/proc/self/fd/" + std::to_string(fd.get())).c_str(), mode) != 0)
      error = errno;
  }
  return error;
}

}  // namespace

std::string nameInFolder(const std::string& path) {
  const std::filesystem::path p(path);
  return p.has_filename() ? p.filename().string() : path;
}

std::string openRefusalText(const std::string& path, const std::string& why, int code) {
  return "cannot open " + nameInFolder(path) + ": " + why + " (SQLite code " +
         std::to_string(code) + ")";
}

std::string openFailureText(sqlite3* db, int rc, const std::string& path) {
  std::string why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  const int systemError = db ? sqlite3_system_errno(db) : 0;
  struct stat st {};
  if (rc == SQLITE_CANTOPEN && ::stat(path.c_str(), &st) != 0 && errno == ENOENT) {
    // SQLite's own error is that of its last try, to open the file read-only: it is missing.
    std::string problem = folderWriteProblem(folderOf(path));
    if (problem.empty()) problem = systemError ? std::strerror(systemError) : why;
    why = "it cannot be created in the data folder " + folderOf(path) + " (" + problem + ")";
  } else if (rc == SQLITE_CANTOPEN && systemError)
    why = std::strerror(systemError);
  return openRefusalText(path, why, rc);
}

void checkDataFiles(sqlite3* db, const std::string& path, bool created) {
  const std::string file = openedFile(db, path);
  if (sqlite3_db_readonly(db, "main") == 1)
    refuse(SQLITE_READONLY, path,
           "it cannot be written by this user (" + writeProblem(file) + "); nothing was changed");
  if (created) (void)shareOwnFile(file, 0);
  // An empty data file that was there before is what a copy that failed leaves: made into a new
  // database, it would hide that the data is gone.
  struct stat data {};
  if (!created && ::stat(file.c_str(), &data) == 0 && S_ISREG(data.st_mode) && data.st_size == 0)
    refuse(SQLITE_CANTOPEN, path,
           "it is empty (0 bytes); restore it from a backup, or remove it and start anew with "
           "qev seed; nothing was changed");
  bool missing = false;
  for (const char* suffix : kJournalSuffixes) {
    const std::string name = file + suffix;
    struct stat st {};
    if (::lstat(name.c_str(), &st) != 0) {
      missing = missing || errno == ENOENT;
      continue;
    }
    // A second name of another file is refused where SQLite opens it (second_name_check.h).
    if (!S_ISREG(st.st_mode))
      refuse(SQLITE_CANTOPEN, path,
             "the file " + nameInFolder(name) + " beside it is not a plain file");
    if (::faccessat(AT_FDCWD, name.c_str(), R_OK | W_OK, AT_EACCESS) == 0) continue;
    const int error = errno;
    const bool mine = st.st_uid == ::geteuid();
    if (mine && shareOwnFile(name, S_IRUSR | S_IWUSR) == 0) continue;
    refuse(SQLITE_READONLY, path,
           "the file " + nameInFolder(name) + " beside it belongs to " +
               (mine ? std::string("this user") : "another user (" + userName(st.st_uid) + ")") +
               " and cannot be written by this user (" + std::strerror(error) +
               "); nothing was changed");
  }
  if (!missing) return;
  const std::string folder = folderOf(file);
  if (const std::string problem = folderWriteProblem(folder); !problem.empty())
    refuse(SQLITE_CANTOPEN, path,
           "the data folder " + folder + " cannot be written by this user (" + problem + ")");
}

void shareJournalFiles(sqlite3* db) {
  const std::string file = openedFile(db, {});
  if (file.empty()) return;
  for (const char* suffix : kJournalSuffixes) (void)shareOwnFile(file + suffix, 0);
}

}  // namespace rt
