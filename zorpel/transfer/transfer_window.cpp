/*
 * Runs the closed-invoice transfer in a process window. InitAfterPosition posts an accept on the
 * Transfer control, so TakeAccepted calls runTransfer as soon as the window opens. runTransfer
 * takes the data-folder claim, clears the module's previous status lines and runs
 * ClosedInvoiceTransfer with a ListEvents that sends each status line to both the module and the
 * on-screen list and refreshes the bound totals. Print reports the module's lines, while Close and
 * the window's close event show the nothing-found message at most once. blockAdded_ ensures the
 * error block added in InitResponses is removed once, by Kill or else by the destructor.
 */
#include "zorpel/transfer/transfer_window.h"

#include "common/data_claim.h"
#include "globaldata/ar_records.h"
#include "globaldata/globals.h"
#include "runtime/core/clock.h"
#include "runtime/core/message_box.h"
#include "runtime/ui/events.h"
#include "runtime/ui/list_format.h"
#include "zorpel/transfer/transfer_module.h"
#include "zorpel/transfer/transfer_status_report.h"
#include "zorpel/transfer/transfer_window_def.h"
#include "zorpel/zorpel_frame.h"

namespace zorpel {

using rt::ui::Level;
using namespace transfer_window;

namespace {

// Names the procedure, makes it a criteria-kind window whose first field is the status list, and
// lists the five files the transfer touches.
cmn::ProcedureSettings transferWindowSettings() {
  cmn::ProcedureSettings s;
  s.name = "TransferClosedInvoicesToHistory";
  s.kind = cmn::kCriteriaKind;
  s.firstField = kList;
  s.helpButton = kHelp;
  s.files = {&glo::AR02CUSTOMER, &glo::WTD, &glo::AR07OPENITEM, &glo::AR08CLOSEDINVOICEHIST,
             &glo::AR07OPENITEMACCOUNT};
  return s;
}

}  // namespace

// Hands the run's events to the window: lines into the list and the module, totals on screen,
// internal errors through the error manager.
class TransferWindow::ListEvents : public TransferEvents {
 public:
  // Holds a reference to the window; it is a local inside runTransfer, so it never outlives the
  // run.
  explicit ListEvents(TransferWindow& w) : w_(w) {}
  void statusLine(const std::string& custCode, const std::string& text) override {
    w_.addLine(custCode, text);
  }
  // Copies the running totals into the bound ints and redisplays them, so the counters move while
  // the run is still going.
  void totalsChanged(const TransferTotals& t) override {
    w_.invoices_ = static_cast<int>(t.invoices);
    w_.items_ = static_cast<int>(t.items);
    w_.errorTotal_ = static_cast<int>(t.errors);
    w_.win().display();
  }
  // When the window has no error manager, the internal error is dropped.
  void internalError(const std::string& field, const std::string& message) override {
    if (rt::ErrorClass* e = w_.errors()) {
      e->SetField(field);
      e->ThrowMessage(transfer_error::kInternal, message);
    }
  }
  void invalidBillMethod(const std::string& text) override {
    rt::message(text, "", rt::Icon::None);
  }

 private:
  TransferWindow& w_;
};

// The list columns are bound to TQ:CUSTCODE and TQ:STATUSMESSAGE, the same names the printed
// report's detail fields use.
TransferWindow::TransferWindow()
    : cmn::WindowProcedure(zorpelFrame(), transferWindowSettings()),
      lines_(rt::ui::parseListFormat(transferStatusListFormat()),
             {"TQ:CUSTCODE", "TQ:STATUSMESSAGE"}) {}

// Removes the error block only if Kill has not already removed it.
TransferWindow::~TransferWindow() {
  if (blockAdded_)
    if (rt::ErrorClass* e = errors()) e->RemoveErrors(transferErrorBlock());
}

const rt::ui::WindowDef& TransferWindow::windowDef() const {
  return transferWindowDef();
}

// Binds the three counters by name, so display() shows whatever values they hold at that moment.
rt::ui::Bindings TransferWindow::bindings() {
  return {{"LOC:InvoicesTransferTotal", rt::ui::bindInt(invoices_)},
          {"LOC:ItemsTransferTotal", rt::ui::bindInt(items_)},
          {"LOC:ErrorTotal", rt::ui::bindInt(errorTotal_)}};
}

void TransferWindow::InitResponses() {
  if (rt::ErrorClass* e = errors()) {
    e->AddErrors(transferErrorBlock());
    blockAdded_ = true;
  }
}

void TransferWindow::InitAfterOpen() {
  if (rt::ui::Control* c = win().control(kList))
    c->setListSource(std::make_shared<rt::ui::QueueListSource>(lines_));
}

// Posting the accept starts the transfer right after the window is placed, without any user
// action.
void TransferWindow::InitAfterPosition() {
  win().post(rt::ui::event::Accepted, kTransfer);
}

// Writes to the module first, because Print reads the module's snapshot; the on-screen list then
// gets the same row.
void TransferWindow::addLine(const std::string& custCode, const std::string& text) {
  transferModule().update([&](TransferModule& m) { m.addStatusLine(custCode, text); });
  rt::ui::ListRow row = lines_.blankRow();
  row.cells[0].value = rt::Value(custCode);
  row.cells[1].value = rt::Value(text);
  lines_.add(std::move(row));
  win().display();
}

void TransferWindow::runTransfer() {
  Update();
  // One transfer at a time on a data folder, whichever process runs it.
  cmn::DataClaim claim(kTransferClaim);
  if (!claim.held()) {
    claim.refuse("The closed-invoice transfer");
    setOutcome(
        cmn::WorkOutcome::failed("another job is running the closed-invoice transfer", true));
    win().post(rt::ui::event::Accepted, kClose);
    return;
  }
  // Buffering of history writes is switched off again in Kill.
  glo::AR08CLOSEDINVOICEHIST.Access.BufferWrites(true);
  // The old lines are cleared and the selection is read within one update, so the run starts from
  // an empty module list.
  const TransferSelection selection = transferModule().update([](TransferModule& m) {
    m.statusLines.clear();
    return m.selection;
  });
  lines_.clear();
  ListEvents events(*this);
  const TransferResult r = ClosedInvoiceTransfer(selection, events, rt::today()).run();
  nothingFound_ = r.nothingFound;
  invoices_ = static_cast<int>(r.totals.invoices);
  items_ = static_cast<int>(r.totals.items);
  errorTotal_ = static_cast<int>(r.totals.errors);
  win().display();
  // Posting Close lets closeAfterNothingFound show the nothing-found message; the completion
  // message below is still shown first.
  if (nothingFound_) win().post(rt::ui::event::Accepted, kClose);
  setOutcome(r.complete ? cmn::WorkOutcome::done()
                        : cmn::WorkOutcome::failed(
                              "not every selected customer was worked through (see the status "
                              "lines)",
                              true));
  if (r.complete)
    rt::message("Transfer Complete", "Finished", rt::Icon::Information);
  else
    rt::message(
        "Transfer Not Complete.|Not every selected customer was worked through: see the status "
        "lines.",
        "Finished", rt::Icon::Exclamation);
}

// Both the Close button and the window's close event call this, so nothingFoundShown_ keeps the
// message to a single showing. It always returns true.
bool TransferWindow::closeAfterNothingFound() {
  if (nothingFound_ && !nothingFoundShown_) {
    nothingFoundShown_ = true;
    if (rt::ErrorClass* e = errors()) e->ThrowField(transfer_error::kNothingFound, "Invoices");
  }
  return true;
}

Level TransferWindow::TakeAccepted() {
  // The base handling runs first; the switch then acts on the control that was accepted.
  Level level = WindowProcedure::TakeAccepted();
  switch (win().accepted()) {
    case kTransfer:
      runTransfer();
      break;
    case kPrint:
      // The report's result is not kept, so a print run does not change the window's outcome.
      runTransferStatusReport(transferModule().snapshot(), cmn::OutputPlan{});
      break;
    case kClose:
      closeAfterNothingFound();
      // The response is set to completed before the close is posted.
      RESPONSE = rt::ui::response::RequestCompleted;
      PostClose();
      break;
    default:
      break;
  }
  return level;
}

Level TransferWindow::TakeWindowEvent() {
  if (win().event() == rt::ui::event::CloseWindow) closeAfterNothingFound();
  return WindowProcedure::TakeWindowEvent();
}

// Switches off history-write buffering, runs the base Kill, then removes the error block and
// clears the flag so the destructor does not remove it again.
Level TransferWindow::Kill() {
  glo::AR08CLOSEDINVOICEHIST.Access.BufferWrites(false);
  Level level = WindowProcedure::Kill();
  if (blockAdded_) {
    if (rt::ErrorClass* e = errors()) e->RemoveErrors(transferErrorBlock());
    blockAdded_ = false;
  }
  return level;
}

cmn::WorkOutcome TransferClosedInvoicesToHistory() {
  TransferWindow window;
  // The window's response is stored in the global; the outcome returned is the one runTransfer
  // set, or the default if no transfer ran.
  glo::GLOBALRESPONSE = window.Run();
  return window.outcome();
}

}  // namespace zorpel

QEV_EXPORT_PROCEDURE(zorpel::zorpelProcedures, TRANSFERCLOSEDINVOICESTOHISTORY,
                     "TransferClosedInvoicesToHistory", zorpel::TransferClosedInvoicesToHistory,
                     "Invoice history", QEV_PROCESS_WINDOW,
                     "A/R Transfer Closed Invoices to History",
                     "Transfer in Transfer A/R Closed Invoices to History, after its warnings, for "
                     "the customers chosen there");
