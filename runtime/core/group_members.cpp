#include "runtime/core/group_members.h"

#include <grp.h>
#include <pwd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <string>

namespace rt {

namespace {

constexpr size_t kFirstBufferSize = 4096;

struct Account {
  std::string name;
  uid_t user;
  gid_t firstGroup;
};

// The names the group database lists as members of `group`; none when the databases cannot be
// read (a group they do not know has no listed member).
std::optional<std::vector<std::string>> listedMembers(gid_t group) {
  std::vector<char> buffer(kFirstBufferSize);
  struct group entry {};
  struct group* found = nullptr;
  int rc;
  while ((rc = ::getgrgid_r(group, &entry, buffer.data(), buffer.size(), &found)) == ERANGE)
    buffer.resize(buffer.size() * 2);
  if (rc != 0) return std::nullopt;
  std::vector<std::string> names;
  if (found)
    for (char** member = entry.gr_mem; *member; ++member) names.emplace_back(*member);
  return names;
}

// The account named `name`; none when there is none. Failing to read the database is said by
// `failed`.
std::optional<Account> accountNamed(const std::string& name, bool& failed) {
  std::vector<char> buffer(kFirstBufferSize);
  struct passwd entry {};
  struct passwd* found = nullptr;
  int rc;
  while ((rc = ::getpwnam_r(name.c_str(), &entry, buffer.data(), buffer.size(), &found)) == ERANGE)
    buffer.resize(buffer.size() * 2);
  if (rc != 0) failed = true;
  if (rc != 0 || !found) return std::nullopt;
  return Account{entry.pw_name, entry.pw_uid, entry.pw_gid};
}

// Every account whose first group is `group`; none when the user database cannot be walked. The
// walk's position is the process's own, so one walk runs at a time.
std::optional<std::vector<Account>> accountsOfFirstGroup(gid_t group) {
  static std::mutex walking;
  const std::lock_guard<std::mutex> lock(walking);
  std::vector<Account> accounts;
  std::vector<char> buffer(kFirstBufferSize);
  ::setpwent();
  int rc = 0;
  while (true) {
    struct passwd entry {};
    struct passwd* found = nullptr;
    rc = ::getpwent_r(&entry, buffer.data(), buffer.size(), &found);
    if (rc == ERANGE) {
      buffer.resize(buffer.size() * 2);
      continue;
    }
    if (rc != 0 || !found) break;
    if (entry.pw_gid == group) accounts.push_back({entry.pw_name, entry.pw_uid, entry.pw_gid});
  }
  ::endpwent();
  if (rc != 0 && rc != ENOENT) return std::nullopt;
  return accounts;
}

// Every group `account` is in, as the group database gives them.
std::vector<gid_t> groupsOf(const Account& account) {
  int count = 16;
  std::vector<gid_t> groups;
  for (;;) {
    groups.resize(static_cast<size_t>(count));
    const int had = count;
    if (::getgrouplist(account.name.c_str(), account.firstGroup, groups.data(), &count) >= 0) {
      groups.resize(static_cast<size_t>(count));
      return groups;
    }
    if (count <= had) count = had * 2;
  }
}

}  // namespace

std::optional<std::vector<GroupMember>> groupMembers(gid_t group) {
  std::optional<std::vector<Account>> accounts = accountsOfFirstGroup(group);
  const std::optional<std::vector<std::string>> listed = listedMembers(group);
  if (!accounts || !listed) return std::nullopt;
  bool failed = false;
  for (const std::string& name : *listed)
    if (std::optional<Account> account = accountNamed(name, failed)) accounts->push_back(*account);
  if (failed) return std::nullopt;

  std::vector<GroupMember> members;
  for (const Account& account : *accounts) {
    const auto same = [&](const GroupMember& m) { return m.user == account.user; };
    if (std::any_of(members.begin(), members.end(), same)) continue;
    GroupMember member{account.user, groupsOf(account)};
    if (std::find(member.groups.begin(), member.groups.end(), group) == member.groups.end())
      member.groups.push_back(group);
    members.push_back(std::move(member));
  }
  members.push_back({std::nullopt, {group}});
  return members;
}

}  // namespace rt
