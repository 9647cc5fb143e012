#include "runtime/core/group_members.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace rt {

std::optional<std::vector<GroupMember>> groupMembers(gid_t group, const AccountsSource& accounts) {
  const std::optional<std::vector<GroupEntry>> groups = accounts.groups();
  if (!groups) return std::nullopt;
  // The groups each account name is listed in, and the names the group's own entries list.
  std::unordered_map<std::string, std::vector<gid_t>> listedIn;
  std::unordered_set<std::string> listedInGroup;
  bool hasEntry = false;
  for (const GroupEntry& entry : *groups) {
    if (entry.id == group) hasEntry = true;
    for (const std::string& name : entry.members) {
      listedIn[name].push_back(entry.id);
      if (entry.id == group) listedInGroup.insert(name);
    }
  }
  if (!hasEntry) return std::nullopt;
  const std::optional<std::vector<AccountEntry>> users = accounts.accounts();
  if (!users) return std::nullopt;

  std::vector<GroupMember> members;
  for (const AccountEntry& account : *users) {
    listedInGroup.erase(account.name);
    std::vector<gid_t> his{account.firstGroup};
    if (const auto listed = listedIn.find(account.name); listed != listedIn.end())
      his.insert(his.end(), listed->second.begin(), listed->second.end());
    if (std::find(his.begin(), his.end(), group) == his.end()) continue;
    std::sort(his.begin(), his.end());
    his.erase(std::unique(his.begin(), his.end()), his.end());
    members.push_back({account.user, std::move(his)});
  }
  // A listed name with no account: the user database does not hold every account there is.
  if (!listedInGroup.empty()) return std::nullopt;
  members.push_back({std::nullopt, {group}});
  return members;
}

}  // namespace rt
