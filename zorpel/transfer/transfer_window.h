#pragma once
// TransferClosedInvoicesToHistory: the process window of the closed-invoice transfer. It starts
// the run as soon as it opens (with the selection the criteria window left in the transfer
// module), shows a status line per event beside the three running totals, and then waits: Print
// prints the status lines, Close closes (after "No Invoices Found For Criteria Entered" when the
// run found nothing to do). The run holds the data folder's transfer claim (cmn::DataClaim): a
// transfer already running in another process refuses it with the holder's name.
// Thread-safety: one object per window, used on the thread that opened it.

#include <memory>
#include <string>

#include "common/window/window_procedure.h"
#include "common/work_outcome.h"
#include "runtime/ui/list_queue.h"

namespace zorpel {

// The subject of the transfer's claim on the data folder.
inline constexpr const char* kTransferClaim = "CLOSED INVOICE TRANSFER";

class TransferWindow : public cmn::WindowProcedure {
 public:
  TransferWindow();
  ~TransferWindow() override;

  rt::ui::Level TakeAccepted() override;
  rt::ui::Level TakeWindowEvent() override;
  rt::ui::Level Kill() override;

 protected:
  const rt::ui::WindowDef& windowDef() const override;
  rt::ui::Bindings bindings() override;
  void InitResponses() override;
  void InitAfterOpen() override;
  void InitAfterPosition() override;

 private:
  class ListEvents;
  void runTransfer();
  void addLine(const std::string& custCode, const std::string& text);
  bool closeAfterNothingFound();

  rt::ui::ListQueue lines_;
  int invoices_ = 0, items_ = 0, errorTotal_ = 0;
  bool nothingFound_ = false;
  bool nothingFoundShown_ = false;
  bool blockAdded_ = false;
};

cmn::WorkOutcome TransferClosedInvoicesToHistory();

}  // namespace zorpel
