/*
 * Wraps another printer service, passing each job through unchanged and telling the user when the
 * job went to the spool folder as a PDF.
 */
#include "runtime/gui/spool_notice.h"

#include "runtime/core/message_box.h"

namespace rt::gui {

SpoolNoticePrinter::SpoolNoticePrinter(std::shared_ptr<rt::report::PrinterService> printer)
    : printer_(printer ? std::move(printer)
                       : std::make_shared<rt::report::DefaultPrinterService>()) {}

rt::report::PrintResult SpoolNoticePrinter::print(const rt::report::PrintJob& job) {
  rt::report::PrintResult result = printer_->print(job);
  // A failed job gets no notice here. The '|' splits the message into lines, as the test's
  // expected newline shows.
  if (result.ok && result.spooled)
    rt::message(
        "No printer is set up: " + job.name + " was saved as the PDF file|" + result.destination,
        "Printed to File", rt::Icon::Information, rt::Button::Ok);
  return result;
}

}  // namespace rt::gui
