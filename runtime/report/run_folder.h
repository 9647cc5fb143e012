#pragma once
// A private temporary folder for one report run's page files, removed with everything in it when
// the run ends. Its name carries its owner (runtime/core/owned_files.h), so the folders of killed
// runs are recognised and removed when the next run on the same machine makes its own; while it
// exists its owner also holds an flock on it, so no clean-up removes it while its pages are
// shown, printed or written.

#include <filesystem>

#include "runtime/core/unique_fd.h"
#include "runtime/report/report_export.h"

namespace rt::report {

// Thread-safety: owned by one run; not shared.
class RT_REPORT_API RunFolder {
 public:
  // Creates a fresh folder under the system temporary folder; throws std::runtime_error on failure.
  RunFolder();
  ~RunFolder();
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  UniqueFd lock_;  // the folder, opened and flocked while it exists (closed after its removal)
};

}  // namespace rt::report
