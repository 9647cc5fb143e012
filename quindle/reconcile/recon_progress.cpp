#include "quindle/reconcile/recon_progress.h"

namespace quindle {

namespace {

// The bar is not bound: each step sets it directly, since redrawing it once per item would cost
// more than the item; a front end sees every step.
cmn::ProgressWindow::Layout progressLayout(const std::string& title) {
  return {.title = title, .w = 200, .h = 30, .barX = 10, .barY = 8, .barW = 180, .barH = 12};
}

}  // namespace

ReconProgress::ReconProgress(const std::string& title) : window_(progressLayout(title)) {}

}  // namespace quindle
