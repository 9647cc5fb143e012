#pragma once
// A criteria window procedure: a window procedure that registers its own block of numbered
// messages while its window is open (from InitResponses until Kill, or until the object goes
// away when Init stopped early) and whose Cancel button cancels the window.
// Thread-safety: one object per window, used only on the thread that opened it.

#include "common/common_export.h"
#include "common/window/window_procedure.h"
#include "runtime/core/error_manager.h"

namespace cmn {

class CMN_API CriteriaWindowProcedure : public WindowProcedure {
 public:
  ~CriteriaWindowProcedure() override;
  rt::ui::Level Kill() override;

 protected:
  // `messages` must outlive the object (the blocks are static).
  CriteriaWindowProcedure(LibraryFrame& frame, ProcedureSettings settings,
                          const rt::ErrorBlock& messages, int cancelButton);
  void InitResponses() override;

 private:
  void removeMessages();

  const rt::ErrorBlock& messages_;
  int cancelButton_;
  bool messagesAdded_ = false;
};

}  // namespace cmn
