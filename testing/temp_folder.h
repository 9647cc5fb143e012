#pragma once
// A new empty folder under the system's temporary folder, removed with everything in it when the
// object goes. Each object gets a folder of its own (mkdtemp), so tests running at once never
// share one.
// Thread-safety: one object per test, used on the test's thread.

#include <filesystem>
#include <string>

namespace qev_testing {

class TempFolder {
 public:
  // `prefix` starts the folder's name ("qevdata" gives /tmp/qevdata_AbC123).
  explicit TempFolder(const std::string& prefix = "qev");
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string string() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace qev_testing
