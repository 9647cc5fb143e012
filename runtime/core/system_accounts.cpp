#include "runtime/core/system_accounts.h"

#include <grp.h>
#include <pwd.h>

#include <cerrno>
#include <mutex>

namespace rt {

namespace {

constexpr size_t kFirstBufferSize = 4096;

std::mutex& walking() {
  static std::mutex m;
  return m;
}

// Walks a database with `next` (getgrent_r or getpwent_r on `entry`), keeping each entry by
// `keep`; false when the walk failed. A buffer too small is made larger and the same entry read
// again. The end of the walk is "no entry", which is also what a database that cannot be opened
// answers: the caller sees then that the entries it looks for are missing.
template <typename Entry, typename Next, typename Keep>
bool walk(Next next, Keep keep) {
  std::vector<char> buffer(kFirstBufferSize);
  for (;;) {
    Entry entry{};
    Entry* found = nullptr;
    const int rc = next(&entry, buffer.data(), buffer.size(), &found);
    if (rc == ERANGE) {
      buffer.resize(buffer.size() * 2);
      continue;
    }
    if (rc == ENOENT || (rc == 0 && !found)) return true;
    if (rc != 0) return false;
    keep(entry);
  }
}

}  // namespace

std::optional<std::vector<GroupEntry>> SystemAccounts::groups() const {
  const std::lock_guard<std::mutex> lock(walking());
  std::vector<GroupEntry> entries;
  ::setgrent();
  const bool walked = walk<struct group>(::getgrent_r, [&](const struct group& g) {
    GroupEntry entry{g.gr_name, g.gr_gid, {}};
    for (char** member = g.gr_mem; *member; ++member) entry.members.emplace_back(*member);
    entries.push_back(std::move(entry));
  });
  ::endgrent();
  if (!walked) return std::nullopt;
  return entries;
}

std::optional<std::vector<AccountEntry>> SystemAccounts::accounts() const {
  const std::lock_guard<std::mutex> lock(walking());
  std::vector<AccountEntry> entries;
  ::setpwent();
  const bool walked = walk<struct passwd>(::getpwent_r, [&](const struct passwd& p) {
    entries.push_back({p.pw_name, p.pw_uid, p.pw_gid});
  });
  ::endpwent();
  if (!walked) return std::nullopt;
  return entries;
}

const AccountsSource& systemAccounts() {
  static const SystemAccounts system;
  return system;
}

}  // namespace rt
