#pragma once
// The mail launcher's zip step: a small "Zipping..." window with a progress bar and a text line
// that packs the attachments into "attachments.zip" in a folder made for this run (two runs,
// on two threads or in two processes, never share the archive), shows the archive's full path
// as its title while it works, and closes when the archive is built.
//
// Thread-safety: a window of the calling thread; one call per step.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace cmn {

class ZipStep {
 public:
  // Field numbers of the window's controls.
  static constexpr int kProgress = 1;
  static constexpr int kProgressText = 2;
  static constexpr const char* kArchiveName = "attachments.zip";

  // `folder` is where the run's own folder is made ("" = the temporary folder: TEMP, else the
  // system's).
  explicit ZipStep(std::filesystem::path folder = {});
  // Removes the run's folder and the archive in it.
  ~ZipStep();
  ZipStep(const ZipStep&) = delete;
  ZipStep& operator=(const ZipStep&) = delete;

  // Runs the step over the files. With no file: "No files provided. Nothing to zip." and
  // nullopt. A failure: its message and nullopt. Otherwise the archive's full path.
  std::optional<std::filesystem::path> run(const std::vector<std::filesystem::path>& files);

 private:
  std::filesystem::path base_;
  std::filesystem::path runFolder_;
};

}  // namespace cmn
