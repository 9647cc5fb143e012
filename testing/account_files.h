#pragma once
// User and group databases of a test's own: files of the /etc/passwd and /etc/group form, read
// whole each time they are asked (fgetpwent_r, fgetgrent_r), so a test can have entries the
// system's databases never hold (a group split over two lines, one id under two names) or a
// database that cannot be read (a file that is missing).
// Thread-safety: const, reads the files on each call; safe from any thread.

#include <filesystem>

#include "runtime/core/accounts_source.h"

namespace qev_testing {

class AccountFiles : public rt::AccountsSource {
 public:
  AccountFiles(std::filesystem::path passwd, std::filesystem::path group);
  std::optional<std::vector<rt::GroupEntry>> groups() const override;
  std::optional<std::vector<rt::AccountEntry>> accounts() const override;

 private:
  std::filesystem::path passwd_, group_;
};

}  // namespace qev_testing
