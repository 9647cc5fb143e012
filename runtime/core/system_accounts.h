#pragma once
// The system's user and group databases (NSS: /etc/passwd and /etc/group, or a directory service
// that lists its entries), each walked whole (setpwent/getpwent_r, setgrent/getgrent_r).
//
// Thread-safety: safe from any thread; the walk's position is the process's own, so the walks are
// serialised within this process.

#include "runtime/core/accounts_source.h"
#include "runtime/core/core_export.h"

namespace rt {

class RT_CORE_API SystemAccounts : public AccountsSource {
 public:
  std::optional<std::vector<GroupEntry>> groups() const override;
  std::optional<std::vector<AccountEntry>> accounts() const override;
};

// The one the program uses.
RT_CORE_API const AccountsSource& systemAccounts();

}  // namespace rt
