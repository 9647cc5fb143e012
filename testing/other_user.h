#pragma once
// Work done by another operating-system user, as a colleague's run on a shared data folder would
// be: a child process switched to the user, with the group given as its own, a member of the
// office's group (or the groups given), and the umask given, runs the work and hands back the text
// it returns; the test waits for it to end. Only root may switch users:
// the tests that need it skip without it (canActAsOtherUsers()).

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace qev_testing {

// Two users of one group, as two bookkeepers of an office sharing its data folder.
inline constexpr uid_t kOwnerUser = 65533;
inline constexpr uid_t kColleagueUser = 65534;
inline constexpr gid_t kOfficeGroup = 65534;

bool canActAsOtherUsers();

// What `work` returns when run as `user` (the message of what it throws instead), or
// "cannot act as user N" when the child could not become that user.
std::string asUser(uid_t user, const std::function<std::string()>& work, mode_t umask = 002,
                   gid_t group = kOfficeGroup, const std::vector<gid_t>& groups = {kOfficeGroup});

}  // namespace qev_testing
