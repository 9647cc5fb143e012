#pragma once
// The reconciliation work windows: CriteriaForCheckReconciliation (checks and deposits tagged in
// two lists) and CriteriaForCheckRecUsingClearedDate (checks cleared by a date entered in the
// list, deposits tagged). One procedure class serves both; the kind decides the check list, the
// account refusal's text, what saving and resuming keep, and how the commit picks the checks.
//
// The window works on its own copy of the recon module's variables, bound to its controls, and
// hands the copy back before it calls another procedure and when it closes. The account's rows of
// the work file CHECKREC1 and of the adjustments CHECKRECADJ are its reconciliation in progress
// (quindle/reconcile/work_rows.h): closing with "Save?" OK keeps them for the next call, a commit
// or a discard removes them; other accounts' rows are never read or changed. Leaving one account
// for another gives up the first one's work; an account taken with a saved reconciliation of its
// own resumes it, as at opening.
// The account being reconciled is claimed for this window across processes (cmn::DataClaim, per
// data folder and account) from the moment it is accepted, or resumed, until the window ends: a
// second window on that account, in this process or another, is refused with the holder's name.
// The window's code: recon_window.cpp (opening, the account entry and its claim, closing),
// recon_window_tags.cpp (the loaded rows, their tags and the balances) and recon_window_ok.cpp
// (OK: the commit and the report); its two lists are ReconWorkList (recon_work_list.h).
// Thread-safety: one object per call, used only on the thread that opened it; the running flag
// (one reconciliation window at a time) is claimed by the exported entry before it exists.

#include <memory>
#include <string>
#include <vector>

#include "common/data_claim.h"
#include "common/window/window_procedure.h"
#include "quindle/reconcile/bank_account_row.h"
#include "quindle/reconcile/recon_claim.h"
#include "quindle/reconcile/recon_commit.h"
#include "quindle/reconcile/recon_module.h"
#include "quindle/reconcile/recon_rules.h"
#include "quindle/reconcile/recon_window_def.h"
#include "quindle/reconcile/recon_work_list.h"
#include "quindle/reconcile/work_rows.h"

namespace quindle {

namespace recon {
// How the work windows refuse and caution: `text` in a box titled `title`, exclamation icon, OK.
void invalid(const std::string& text, const char* title);
}  // namespace recon

class ReconciliationWindow : public cmn::WindowProcedure {
 public:
  explicit ReconciliationWindow(ReconKind kind);
  ~ReconciliationWindow() override;

  rt::ui::Level TakeEvent() override;
  rt::ui::Level TakeAccepted() override;
  rt::ui::Level TakeSelected() override;
  rt::ui::Level TakeCloseEvent() override;
  rt::ui::Level Kill() override;

 protected:
  const rt::ui::WindowDef& windowDef() const override { return reconWindowDef(kind_); }
  rt::ui::Bindings bindings() override;
  void InitAfterOpen() override;
  void InitAfterRefresh() override;
  void CallProcedure(int number) override;

 private:
  bool tagging() const { return kind_ == ReconKind::Tagging; }
  // Opening (recon_window.cpp).
  void startReconciliation();
  void setUpLists();
  // The account entry and its claim (recon_window.cpp).
  bool takeAccount();
  bool refuseAccount(const std::string& text);
  bool keepLoadedAccount();
  bool resumeAccount(const std::string& account);
  bool loadAccount(const BankAccountRow& bank);
  bool newClaim(const std::string& account, std::unique_ptr<cmn::DataClaim>& claim) const;
  void keepClaim(std::unique_ptr<cmn::DataClaim> claim, const std::string& account);
  bool accountAccepted() const;
  void takeLookup();
  void takeAdjustments();
  void takeAdjustmentTotals(const std::string& account, bool always);
  // The account's rows, tags and totals (recon_window_tags.cpp).
  void readItems();
  void restoreTags();
  void forgetTags();
  void saveTags();
  void sumTags(bool checks);
  void sumClearedDates();
  void recomputeBalances();
  // OK (recon_window_ok.cpp).
  void takeOk();
  bool okMayCommit();
  CommitRequest commitRequest();
  void tellNotCommitted(CommitOutcome outcome);
  void offerReport(const CommittedItems& committed);

  void publish();
  void refreshLists();
  std::string periodText() const;

  ReconKind kind_;
  ReconModule m_;
  BankAccountRow bank_;  // the account's row as the step that took the account read it
  std::string periodText_;
  rt::Decimal itemsInTransit_, adjBalance_;
  rt::Decimal loadedNetTotal_;
  std::string loadedAccount_;
  // The loaded account's rows as read when it was loaded or resumed: what the tag sums add up.
  std::vector<WorkItem> items_;
  bool done_ = false;
  bool resumeRefused_ = false;  // the saved reconciliation may not be resumed (payroll)
  std::unique_ptr<cmn::DataClaim> claim_;
  std::string claimedAccount_;
  std::string checkStyle_ = "0", depositStyle_ = "0";
  std::unique_ptr<ReconWorkList> checks_, deposits_;
};

}  // namespace quindle
