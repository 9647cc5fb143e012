#pragma once
// The printer of the Qt front end: prints as the default printer does, and when a job went into
// the print-spool folder as a PDF file (no printer is set up), tells the user which file holds it.
// Without it a print from the previewer would close every window without a word.
// Thread-safety: as PrinterService; the message box is shown on the GUI thread.

#include <memory>

#include "runtime/gui/gui_export.h"
#include "runtime/report/printer_service.h"

namespace rt::gui {

class RT_GUI_API SpoolNoticePrinter : public rt::report::PrinterService {
 public:
  // `printer` does the printing; null means the default printer.
  explicit SpoolNoticePrinter(std::shared_ptr<rt::report::PrinterService> printer = nullptr);
  rt::report::PrintResult print(const rt::report::PrintJob& job) override;

 private:
  std::shared_ptr<rt::report::PrinterService> printer_;
};

}  // namespace rt::gui
