#include "runtime/report/run_folder.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <system_error>

#include "runtime/report/leftovers.h"

namespace rt::report {
namespace {

constexpr const char* kPrefix = "qev-report-";

}  // namespace

RunFolder::RunFolder() {
  const std::filesystem::path temp = std::filesystem::temp_directory_path();
  // Page folders of runs whose process was killed would otherwise stay for ever.
  removeLeftoversOfEndedProcesses(temp, kPrefix);
  std::string pattern = (temp / (ownedTempPrefix(kPrefix) + "XXXXXX")).string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create the report's page folder");
  path_ = pattern;
  lock_.reset(::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (lock_) ::flock(lock_.get(), LOCK_SH);  // a shared lock: a clean-up asks for an exclusive one
}

RunFolder::~RunFolder() {
  std::error_code ignored;  // a destructor must not throw; the next run removes a leftover
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace rt::report
