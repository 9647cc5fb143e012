#include "quindle/reconcile/recon_progress.h"

#include "quindle/reconcile/recon_window_def.h"

namespace quindle {

ReconProgress::ReconProgress(const std::string& title)
    : window_(std::make_unique<rt::ui::Window>(reconProgressWindowDef(title))) {}

ReconProgress::~ReconProgress() = default;

void ReconProgress::step() {
  percent_ = percent_ >= 100 ? 0 : percent_ + 1;
  // Redrawing the bar once per item would cost more than the item; a front end sees every step.
  if (auto* bar = window_->control(1)) bar->setContents(std::to_string(percent_));
}

}  // namespace quindle
