#pragma once
// The open-file dialog as a runtime service: a procedure asks for one or more files and gets the
// chosen paths, or nothing when the user cancels. The Qt front end answers with a real dialog;
// headless, the dialog asks an answer function that a script (its `files` step) or a test
// installs, and without one it answers cancelled.
//
// Thread-safety: every function may be called from any thread; the installed service and answer
// function are guarded by one mutex and called outside it.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/ui/ui_export.h"

namespace rt::ui {

struct FileDialogRequest {
  std::string title;
  std::filesystem::path folder;  // where the dialog starts
  std::string filter;            // "All Files (*.*)|*.*": description|pattern pairs
  bool multiple = false;         // more than one file may be chosen
  bool folderOnly = false;       // a folder is chosen instead of files (its one answer)
};

struct FileDialogAnswer {
  bool chosen = false;  // false: cancelled
  std::vector<std::filesystem::path> files;
};

class RT_UI_API FileDialogService {
 public:
  virtual ~FileDialogService();
  virtual FileDialogAnswer choose(const FileDialogRequest& request) = 0;
};

// Installs the process-wide service; nullptr restores the headless one.
RT_UI_API void setFileDialogService(std::shared_ptr<FileDialogService> service);
// The headless dialog's answer function; an empty function restores "cancelled".
void setFileDialogAnswer(std::function<FileDialogAnswer(const FileDialogRequest&)> answer);

// Shows the dialog through the current service. Relative answers are taken from the request's
// folder, and a single-file dialog keeps only the first file.
RT_UI_API FileDialogAnswer chooseFiles(const FileDialogRequest& request);

// The folder dialog: starts in `folder` (long names, the current folder kept when cancelled);
// true with the chosen folder in it.
RT_UI_API bool chooseFolder(const std::string& title, std::string& folder);

}  // namespace rt::ui
