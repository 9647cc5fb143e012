#pragma once
// The small progress windows of the reconciliation ("Retrieving Information - Please Be
// Patient..." and the like): one progress bar that moves one step per item and starts again from
// 0 when it reaches 100. The window is open for the life of the object and takes no input.
// Thread-safety: one object on the thread that opened it.

#include <memory>
#include <string>

#include "quindle/reconcile/recon_loader.h"
#include "runtime/ui/window.h"

namespace quindle {

class ReconProgress : public LoadProgress {
 public:
  explicit ReconProgress(const std::string& title);
  ~ReconProgress() override;

  void step();
  void itemTaken() override { step(); }
  void phaseStarted() override { percent_ = 0; }

 private:
  std::unique_ptr<rt::ui::Window> window_;
  int percent_ = 0;
};

}  // namespace quindle
