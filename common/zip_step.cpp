/*
 * Zips a list of files into an archive in a fresh per-run folder, behind a small progress window.
 * The window's OpenWindow event makes the folder, and its Timer event does the zipping with a
 * percentage shown; either path closes the window on finishing or failing. Any failure is told in
 * a message box after the event loop. The run folder, and so the returned archive, is removed when
 * the ZipStep is destroyed.
 */
#include "common/zip_step.h"

#include <cstdlib>
#include <system_error>

#include "common/window/progress_window.h"
#include "runtime/core/message_box.h"
#include "runtime/core/owned_files.h"
#include "runtime/mail/zip_archive.h"
#include "runtime/ui/binding.h"
#include "runtime/ui/control_def_builder.h"
#include "runtime/ui/events.h"
#include "runtime/ui/window.h"

namespace cmn {

namespace fs = std::filesystem;

namespace {

constexpr const char* kErrorTitle = "Error Encountered...";
constexpr const char* kZipPrefix = "qev-zip-";

ProgressWindow::Layout zipWindowLayout() {
  ProgressWindow::Layout l{.title = "Zipping...",
                           .w = 220,
                           .h = 44,
                           .timer = 1,
                           .barUse = "?ZIP:PROGRESS",
                           .barX = 10,
                           .barY = 8,
                           .barW = 200,
                           .barH = 10};
  l.more = {rt::ui::makeControl(ZipStep::kProgressText, rt::ui::ControlType::String, "?ZIP:TEXT",
                                "Zipping", 10, 24, 200, 10)};
  l.more[0].flags.transparent = true;
  return l;
}

fs::path temporaryFolder() {
  const char* temp = std::getenv("TEMP");
  if (temp && *temp) return temp;
  std::error_code ec;
  fs::path p = fs::temp_directory_path(ec);
  return ec ? fs::path("/tmp") : p;
}

}  // namespace

// An empty folder falls back to TEMP, then to the system temporary directory, then to /tmp.
ZipStep::ZipStep(fs::path folder) : base_(folder.empty() ? temporaryFolder() : std::move(folder)) {}

ZipStep::~ZipStep() {
  if (runFolder_.empty()) return;
  std::error_code ec;
  fs::remove_all(runFolder_, ec);
}

std::optional<fs::path> ZipStep::run(const std::vector<fs::path>& files) {
  std::string text = "Zipping";
  ProgressWindow progress(zipWindowLayout(), {{"ZIP:TEXT", rt::ui::bindString(text)}});
  rt::ui::Window& window = progress.window();

  std::optional<fs::path> archive;
  std::string failure;
  bool noFiles = false;
  auto showProgress = [&](double fraction) {
    // Rounds to the nearest percent: 0.404 gives 40.9 before truncation, so 40, and 0.406 gives
    // 41.1, so 41.
    const int p = static_cast<int>(fraction * 100 + 0.5);
    // show answers false when the held percent did not change, so the text is only redrawn on a
    // new value.
    if (!progress.show(p)) return;
    text = std::to_string(p) + "%";
    window.display(kProgressText);
  };
  while (window.accept()) {
    switch (window.event()) {
      case rt::ui::event::OpenWindow: {
        text.clear();
        window.display(kProgressText);
        std::error_code ec;
        fs::create_directories(base_, ec);
        // "qev-zip-<owner>-XXXXXX": the folder of a killed run is removed by the next one.
        rt::removeLeftoversOfEndedProcesses(base_, kZipPrefix);
        std::string pattern = (base_ / (rt::ownedTempPrefix(kZipPrefix) + "XXXXXX")).string();
        // mkdtemp replaces the Xs in place, so pattern then names the folder it made.
        if (!mkdtemp(pattern.data())) {
          failure = "The folder for " + std::string(kArchiveName) + " cannot be made in " +
                    base_.string();
          window.close();
          break;
        }
        // Set only on success; the destructor removes this folder and everything in it.
        runFolder_ = pattern;
        window.setTitle((runFolder_ / kArchiveName).string());
        break;
      }
      case rt::ui::event::Timer: {
        // An empty list makes no archive and ends in the no-files message.
        if (files.empty()) {
          noFiles = true;
        } else {
          const fs::path target = runFolder_ / kArchiveName;
          const std::string error = rt::mail::zipFiles(files, target, showProgress);
          if (error.empty())
            archive = target;
          else
            failure = "Unable to create " + target.string() + ": " + error;
        }
        window.close();
        break;
      }
      default:
        break;
    }
  }
  // Messages wait until the window has closed.
  if (noFiles)
    rt::message("No files provided. Nothing to zip.", kErrorTitle, rt::Icon::Exclamation);
  else if (!failure.empty())
    rt::message(failure, kErrorTitle, rt::Icon::Exclamation);
  return archive;
}

}  // namespace cmn
