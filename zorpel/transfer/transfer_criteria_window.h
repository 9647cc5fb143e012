#pragma once
// CriteriaForTransferClosedInvoiceToHistory: the entry point of the closed-invoice transfer. The
// window warns the user, collects the selection (transfer type, customer code and billing cycle
// ranges, an optional cut-off date, detailed status lines), validates it, runs the transfer
// window, writes the user-action row and closes. Every opening starts from the same defaults.
// Thread-safety: one object per window, used on the thread that opened it.

#include <string>

#include "common/window/criteria_window_procedure.h"
#include "common/work_outcome.h"
#include "zorpel/transfer/closed_invoice_transfer.h"

namespace zorpel {

class TransferCriteriaWindow : public cmn::CriteriaWindowProcedure {
 public:
  TransferCriteriaWindow();

  rt::ui::Level TakeAccepted() override;

 protected:
  const rt::ui::WindowDef& windowDef() const override;
  rt::ui::Bindings bindings() override;
  void InitAfterPosition() override;
  void CallProcedure(int number) override;

 private:
  void enableDate();
  rt::ui::Level takeCodeEntry(int control);
  void takeCodeLookup(int control);
  rt::ui::Level takeDateEntry();
  void takeCalendar();
  void takeTransfer();
  TransferSelection selection() const;

  std::string typeDescription_;
  char type_ = 'A';
  std::string startCode_, endCode_, startCycle_, endCycle_;
  std::string dateFlag_ = "N", detailFlag_ = "N";
  int date_ = 0;
};

cmn::WorkOutcome CriteriaForTransferClosedInvoiceToHistory();

}  // namespace zorpel
