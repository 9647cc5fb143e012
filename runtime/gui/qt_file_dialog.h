#pragma once
// The open-file dialog as a Qt dialog (QFileDialog), starting in the request's folder, with its
// "description|pattern" filter pairs turned into Qt's name filters.
// Thread-safety: choose() may be called from any thread; the dialog runs on the GUI thread (a
// caller on another thread waits for the answer).

#include <QString>
#include <string>

#include "runtime/gui/gui_export.h"
#include "runtime/ui/file_dialog.h"

namespace rt::gui {

class RT_GUI_API QtFileDialogs : public rt::ui::FileDialogService {
 public:
  rt::ui::FileDialogAnswer choose(const rt::ui::FileDialogRequest& request) override;
};

// "PDF Files (*.pdf)|*.pdf|All Files (*.*)|*.*" as Qt name filters: "PDF Files (*.pdf);;All
// Files (*)"; an empty filter offers every file.
RT_GUI_API QString qtNameFilters(const std::string& filter);

}  // namespace rt::gui
