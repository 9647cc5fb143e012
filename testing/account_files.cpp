/*
 * Reads a test's own passwd and group files for the runtime's accounts source, reading the file
 * again on each call. readAll walks the entries with the reentrant libc readers and hands each one
 * to a callback that turns it into a runtime entry. Any open or read failure gives nullopt, never
 * a partial list.
 */
#include "testing/account_files.h"

#include <grp.h>
#include <pwd.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <utility>

namespace qev_testing {

namespace {

struct CloseFile {
  void operator()(FILE* f) const { std::fclose(f); }
};

// Reads every entry of the file `path` with `next` (fgetgrent_r or fgetpwent_r), keeping each by
// `keep`; false when the file cannot be read.
template <typename Entry, typename Next, typename Keep>
bool readAll(const std::filesystem::path& path, Next next, Keep keep) {
  const std::unique_ptr<FILE, CloseFile> file(std::fopen(path.c_str(), "re"));
  if (!file) return false;
  std::vector<char> buffer(4096);
  for (;;) {
    Entry entry{};
    Entry* found = nullptr;
    const int rc = next(file.get(), &entry, buffer.data(), buffer.size(), &found);
    // ERANGE means the entry did not fit the buffer, so the buffer is doubled and the read is
    // tried again.
    if (rc == ERANGE) {
      buffer.resize(buffer.size() * 2);
      continue;
    }
    // End of file shows up either as ENOENT or as success with no entry found, and the list then
    // stands unless the stream recorded an error.
    if (rc == ENOENT || (rc == 0 && !found)) return !std::ferror(file.get());
    if (rc != 0) return false;
    keep(entry);
  }
}

}  // namespace

AccountFiles::AccountFiles(std::filesystem::path passwd, std::filesystem::path group)
    : passwd_(std::move(passwd)), group_(std::move(group)) {}

std::optional<std::vector<rt::GroupEntry>> AccountFiles::groups() const {
  std::vector<rt::GroupEntry> entries;
  if (!readAll<struct group>(group_, ::fgetgrent_r, [&](const struct group& g) {
        rt::GroupEntry entry{g.gr_name, g.gr_gid, {}};
        // gr_mem ends with a null pointer, which stops this loop.
        for (char** member = g.gr_mem; *member; ++member) entry.members.emplace_back(*member);
        entries.push_back(std::move(entry));
      }))
    return std::nullopt;
  return entries;
}

std::optional<std::vector<rt::AccountEntry>> AccountFiles::accounts() const {
  std::vector<rt::AccountEntry> entries;
  if (!readAll<struct passwd>(passwd_, ::fgetpwent_r, [&](const struct passwd& p) {
        entries.push_back({p.pw_name, p.pw_uid, p.pw_gid});
      }))
    return std::nullopt;
  return entries;
}

}  // namespace qev_testing
