// The work window's rows, tags and balances: the loaded account's rows are read once, when the
// account is loaded or resumed, with the tags saved in them; a tag sum adds up those rows by the
// tagged ids, without reading a row again. The cleared-date window's cleared checks are added up
// from the file, where the list writes each date entered.
#include "globaldata/checkrec_records.h"
#include "quindle/reconcile/recon_progress.h"
#include "quindle/reconcile/recon_window.h"
#include "runtime/core/strings.h"

namespace quindle {

void ReconciliationWindow::readItems() {
  items_ = readWorkItems(loadedAccount_);
  loadedNetTotal_ = netTotal(items_);
}

// The tags saved in the rows come back: checks (tagging window only) and deposits, named by their
// ids in the record buffer for the tagging objects, with no row read again.
void ReconciliationWindow::restoreTags() {
  if (items_.empty()) return;
  ReconProgress progress("Restoring Previous Selections - Please Be Patient...");
  auto& w = glo::CHECKREC1;
  auto retag = [&](ReconWorkList& list, const std::vector<uint32_t>& ids) {
    rt::ui::MultiTagClass* tag = list.tag();
    if (!tag || ids.empty()) return;
    w.clear();
    for (uint32_t id : ids) {
      progress.step();
      w.TAGGINGFIELD = id;
      tag->Tag(2, 1);
    }
    tag->ChangeStatus();
    list.reload();
  };
  if (tagging()) retag(*checks_, savedCheckTags(items_));
  retag(*deposits_, savedDepositTags(items_));
  if (tagging()) sumTags(true);
  sumTags(false);
}

// The tags of the account left go, with their sums.
void ReconciliationWindow::forgetTags() {
  for (ReconWorkList* l : {checks_.get(), deposits_.get()})
    if (l->tag()) {
      l->tag()->UntagAll();
      l->tag()->ChangeStatus();
    }
  m_.ClearedCheckBal = m_.ClearedTransBal = rt::Decimal();
}

// The tags go into the rows' QUINDLE1:CLEAR, for the next call to restore.
void ReconciliationWindow::saveTags() {
  ReconProgress progress("Saving Reconciliation - Please Be Patient...");
  std::vector<uint32_t> tagged;
  for (ReconWorkList* list : {checks_.get(), deposits_.get()})
    if (rt::ui::MultiTagClass* tag = list->tag()) {
      const std::vector<uint32_t> ids = tag->TaggedIds();
      tagged.insert(tagged.end(), ids.begin(), ids.end());
    }
  saveWorkTags(loadedAccount_, std::move(tagged), [&] { progress.step(); });
}

void ReconciliationWindow::sumTags(bool checks) {
  ReconWorkList& list = checks ? *checks_ : *deposits_;
  rt::ui::MultiTagClass* tag = list.tag();
  if (!tag) return;
  const std::vector<uint32_t> ids = tag->TaggedIds();
  if (checks)
    m_.ClearedCheckBal = checkAmounts(items_, ids);
  else
    m_.ClearedTransBal = otherAmounts(items_, ids);
  recomputeBalances();
  if (hasWindow()) win().display();
}

void ReconciliationWindow::sumClearedDates() {
  m_.ClearedCheckBal = clearedCheckAmounts(loadedAccount_);
}

void ReconciliationWindow::recomputeBalances() {
  if (done_) return;
  BalanceInputs in;
  in.beginningBalance = bank_.beginningBalance;
  in.clearedCheckBal = m_.ClearedCheckBal;
  in.clearedTransBal = m_.ClearedTransBal;
  in.increaseAdj = m_.IncreaseAdj;
  in.decreaseAdj = m_.DecreaseAdj;
  in.endingBal = m_.EndingBal;
  in.loadedNetTotal = loadedNetTotal_;
  const ReconBalances b = computeBalances(in);
  m_.ClearedAmt = b.clearedAmt;
  m_.ClearedBal = b.clearedBal;
  m_.Difference = b.difference;
  m_.TotalAdjust = b.totalAdjust;
  itemsInTransit_ = b.itemsInTransit;
  adjBalance_ = b.adjBalance;
}

}  // namespace quindle
