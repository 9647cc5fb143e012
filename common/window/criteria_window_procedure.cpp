/*
 * Registers the window's message block with the error manager in InitResponses and removes it at
 * Kill or in the destructor, whichever comes first; the cancel button is mapped to a cancelled
 * request.
 */
#include "common/window/criteria_window_procedure.h"

namespace cmn {

CriteriaWindowProcedure::CriteriaWindowProcedure(LibraryFrame& frame, ProcedureSettings settings,
                                                 const rt::ErrorBlock& messages, int cancelButton)
    : WindowProcedure(frame, std::move(settings)),
      messages_(messages),
      cancelButton_(cancelButton) {}

CriteriaWindowProcedure::~CriteriaWindowProcedure() {
  removeMessages();
}

void CriteriaWindowProcedure::InitResponses() {
  if (rt::ErrorClass* e = errors()) {
    e->AddErrors(messages_);
    messagesAdded_ = true;
  }
  AddItem(cancelButton_, rt::ui::response::RequestCancelled);
}

rt::ui::Level CriteriaWindowProcedure::Kill() {
  rt::ui::Level level = WindowProcedure::Kill();
  removeMessages();
  return level;
}

void CriteriaWindowProcedure::removeMessages() {
  // Kill clears the flag, so the destructor does nothing afterwards; removal is also skipped when
  // errors() was null at InitResponses.
  if (!messagesAdded_) return;
  if (rt::ErrorClass* e = errors()) e->RemoveErrors(messages_);
  messagesAdded_ = false;
}

}  // namespace cmn
