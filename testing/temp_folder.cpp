/*
 * Creates the folder with mkdtemp from a "prefix_XXXXXX" pattern and throws system_error carrying
 * errno when that fails. The destructor removes the folder recursively and ignores errors, so it
 * never throws.
 */
#include "testing/temp_folder.h"

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace qev_testing {

TempFolder::TempFolder(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "_XXXXXX")).string();
  if (!::mkdtemp(pattern.data()))
    throw std::system_error(errno, std::generic_category(),
                            "cannot create a temporary folder " + pattern);
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace qev_testing
