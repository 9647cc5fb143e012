#pragma once
// The small progress windows of the reconciliation ("Retrieving Information - Please Be
// Patient..." and the like): one progress bar that moves one step per item and starts again from
// 0 when it reaches 100. The window is open for the life of the object and takes no input.
// Thread-safety: one object on the thread that opened it.

#include <string>

#include "common/window/progress_window.h"
#include "quindle/reconcile/recon_loader.h"

namespace quindle {

class ReconProgress : public LoadProgress {
 public:
  explicit ReconProgress(const std::string& title);

  void step() { window_.step(); }
  void itemTaken() override { step(); }
  void phaseStarted() override { window_.restart(); }

 private:
  cmn::ProgressWindow window_;
};

}  // namespace quindle
