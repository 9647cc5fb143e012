#include "runtime/report/run_folder.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>
#include <system_error>

namespace rt::report {

RunFolder::RunFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "qev-report-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create the report's page folder");
  path_ = pattern;
}

RunFolder::~RunFolder() {
  std::error_code ignored;  // a destructor must not throw; a leftover temp folder is harmless
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace rt::report
