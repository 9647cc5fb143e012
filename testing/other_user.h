#pragma once
// Another OS user of a shared data folder, for the tests of what one user of the folder can make
// another's runs do: uid and gid 65534 (nobody and nogroup on Debian). Acting as it needs root;
// the tests that need it skip otherwise.
// Thread-safety: call from the test's thread (asOtherUser forks).

#include <sys/types.h>

#include <filesystem>
#include <functional>

namespace qev_testing {

inline constexpr uid_t kOtherUser = 65534;

// Whether this process may act as the other user (it runs as root).
bool canActAsOtherUser();
// Makes `folder` one the other user shares: of its group, group-writable and set-group-id, as an
// office's data folder is.
void shareWithOtherUser(const std::filesystem::path& folder);
// Runs `step` in a child process of the other user (its uid and gid, no other groups); false when
// the child could not become that user or `step` returned false.
bool asOtherUser(const std::function<bool()>& step);
// A symbolic link at `at` to `target`, made by the other user.
bool otherUsersLink(const std::filesystem::path& target, const std::filesystem::path& at);

}  // namespace qev_testing
