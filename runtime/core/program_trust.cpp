#include "runtime/core/program_trust.h"

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "runtime/core/checked_path.h"
#include "runtime/core/quoted_value.h"

namespace rt {

namespace fs = std::filesystem;

namespace {

// Who besides its owner may write the entry: "any user", or the members of its group.
std::string otherWriters(const struct stat& st) {
  if (st.st_mode & S_IWOTH) return "any user";
  struct group entry {};
  struct group* found = nullptr;
  char text[4096];
  const std::string group = ::getgrgid_r(st.st_gid, &entry, text, sizeof text, &found) == 0 && found
                                ? found->gr_name
                                : std::to_string(st.st_gid);
  return "the members of group " + group;
}

std::string writableProblem(const fs::path& p, const struct stat& st) {
  return p.string() + " can be written by other users (" + otherWriters(st) + ")";
}

// Why the entry `p`, as lstat found it, may not stand on the way to a trusted file; `last`: it is
// the file itself (a folder on the way may be writable by others when it is sticky).
std::string entryProblem(const fs::path& p, const struct stat& st, bool last) {
  if (S_ISLNK(st.st_mode))
    return trustedOwner(st.st_uid) ? std::string()
                                   : p.string() + " is a symbolic link made by another user";
  if (!trustedOwner(st.st_uid)) return p.string() + " belongs to another user";
  if (last) {
    if (!S_ISREG(st.st_mode)) return p.string() + " is not a plain file";
    if (othersMayWrite(st)) return writableProblem(p, st);
  } else if (!entriesHeldByTrustedOwner(st)) {
    return writableProblem(p, st);
  }
  return {};
}

// Checks every entry of the absolute path `p` from the root down, links as they are met (not
// followed: what they lead to is checked through the real path); `isFile`: its last entry is a
// file, not a folder.
std::string pathProblem(const fs::path& p, bool isFile = true) {
  fs::path at = p.root_path();
  const fs::path relative = p.relative_path();
  const std::vector<fs::path> parts(relative.begin(), relative.end());
  for (size_t i = 0; i <= parts.size(); ++i) {
    if (i > 0) at /= parts[i - 1];
    const bool last = isFile && i == parts.size();
    struct stat st {};
    if (::lstat(at.c_str(), &st) != 0) return at.string() + ": " + std::strerror(errno);
    std::string problem = entryProblem(at, st, last);
    // A link to a folder: the folder it leads to must be as safe as the folders on the way.
    if (problem.empty() && S_ISLNK(st.st_mode) && !last && ::stat(at.c_str(), &st) == 0)
      problem = entryProblem(at, st, false);
    if (!problem.empty()) return problem;
  }
  return {};
}

// The rule for the file or folder `p`; the path it really is at in `real`.
std::string trustProblem(const fs::path& p, bool isFile, fs::path* real = nullptr) {
  std::error_code ec;
  const fs::path given = fs::absolute(p, ec).lexically_normal();
  if (ec) return p.string() + ": " + ec.message();
  if (std::string problem = pathProblem(given, isFile); !problem.empty()) return problem;
  char resolved[PATH_MAX];
  if (::realpath(given.c_str(), resolved) == nullptr)
    return given.string() + ": " + std::strerror(errno);
  if (real) *real = resolved;
  if (given == resolved) return {};
  return pathProblem(resolved, isFile);
}

}  // namespace

std::string untrustedFileProblem(const fs::path& file) {
  return trustProblem(file, true);
}

std::string untrustedFolderProblem(const fs::path& folder) {
  return trustProblem(folder, false);
}

TrustedRead readTrustedFile(const fs::path& file, size_t limit) {
  TrustedRead read;
  struct stat st {};
  // Missing is decided on the name the rule checks and the read opens, its ".." taken out.
  std::error_code ec;
  const fs::path named = fs::absolute(file, ec).lexically_normal();
  if (!ec && ::lstat(named.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR)) return read;
  fs::path real;
  if (!(read.problem = trustProblem(file, true, &real)).empty()) return read;
  struct stat checked {};
  if (::stat(real.c_str(), &checked) != 0) {
    read.problem = real.string() + ": " + std::strerror(errno);
    return read;
  }
  // The real path has no link on its way; the file read must be the one checked.
  CheckedPath at = CheckedPath::resolve(real, CheckedPath::Last::KeepLink);
  struct stat opened {};
  std::optional<std::string> bytes = at.readAll(limit, false, &opened);
  if (!bytes) {
    read.problem = at.readFailure(file.string());
    return read;
  }
  if (opened.st_dev != checked.st_dev || opened.st_ino != checked.st_ino)
    read.problem = file.string() + " was replaced while it was read";
  else if (std::string problem = entryProblem(real, opened, true); !problem.empty())
    read.problem = problem;
  else
    read.bytes = std::move(bytes);
  return read;
}

TrustedProgram findTrustedProgram(const std::string& name) {
  TrustedProgram found;
  if (name.empty()) {
    found.problem = "no program is named";
    return found;
  }
  if (name.find('/') == std::string::npos) {
    const char* path = std::getenv("PATH");
    std::string_view folders = path ? path : "/usr/bin:/bin";
    while (found.path.empty()) {
      const size_t colon = folders.find(':');
      const std::string folder(folders.substr(0, colon));
      // An empty entry (the working folder) is no place to look a program up.
      const fs::path file = fs::path(folder) / name;
      struct stat st {};
      if (!folder.empty() && folder[0] == '/' && ::stat(file.c_str(), &st) == 0 &&
          S_ISREG(st.st_mode) && ::access(file.c_str(), X_OK) == 0)
        found.path = file;
      if (colon == std::string_view::npos) break;
      folders.remove_prefix(colon + 1);
    }
    if (found.path.empty()) {
      found.missing = true;
      found.problem = "the program " + quotedValue(name) + " was not found";
      return found;
    }
  } else {
    std::error_code ec;
    found.path = fs::absolute(name, ec).lexically_normal();
    struct stat st {};
    if (::stat(found.path.c_str(), &st) != 0 && errno == ENOENT) {
      found.missing = true;
      found.problem = found.path.string() + ": " + std::strerror(ENOENT);
      return found;
    }
  }
  found.problem = untrustedFileProblem(found.path);
  if (found.problem.empty() && ::access(found.path.c_str(), X_OK) != 0)
    found.problem = found.path.string() + " cannot be run: " + std::strerror(errno);
  return found;
}

}  // namespace rt
