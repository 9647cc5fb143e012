// CriteriaForClearedTransactionPurgeZK and CriteriaForItemInTransitPurgeZK: the account, period
// and year through which the period add-on's cleared items or saved items in transit are
// purged. Purge runs at once; the notices on the window are the only warning.
#include "common/data_claim.h"
#include "common/library_exports.h"
#include "common/procedure_table.h"
#include "common/window/window_controls.h"
#include "common/window/window_procedure.h"
#include "globaldata/checkrec_records.h"
#include "globaldata/globals.h"
#include "quindle/addon_lookups.h"
#include "quindle/bank_window_support.h"
#include "quindle/payroll_restriction.h"
#include "quindle/purge/addon_purge.h"
#include "quindle/purge/purge_disk_error.h"
#include "quindle/quindle_frame.h"
#include "runtime/core/quoted_value.h"
#include "runtime/core/strings.h"
#include "runtime/ui/control_def_builder.h"

namespace quindle {

namespace {

using rt::ui::ControlType;
using rt::ui::Level;

// Control ids of the purge window: kSheet and kTab are handed to criteriaWindowDef as its sheet
// and tab, and every later control is placed on that tab.
enum : int {
  kSheet = 1,
  kTab,
  kBackup,
  kAccountPrompt,
  kAccount,
  kAccountLookup,
  kPeriodPrompt,
  kPeriod,
  kPeriodLookup,
  kYearPrompt,
  kYear,
  kNotice,
  kPurge,
  kCancel
};

// The kind picks the title and account prompt, the procedure name, the file in the settings and
// which purge function runs.
enum class PurgeKind { Cleared, InTransit };

rt::ui::WindowDef purgeWindowDef(PurgeKind kind) {
  rt::ui::WindowDef d = bankui::criteriaWindowDef(
      kind == PurgeKind::Cleared ? "Purge Cleared Transactions" : "Purge Saved Items In Transit",
      280, 130, "", {kSheet, kTab, 272, 102});
  cmn::TabControls add(d, kTab);
  add(kBackup, ControlType::String, "",
      "Please make sure your data is backed up before performing a purge.", 10, 20, 260, 10)
      .flags.centre = true;
  add(kAccountPrompt, ControlType::Prompt, "",
      kind == PurgeKind::Cleared ? "Bank Account to Purge:" : "Account to Purge:", 10, 38, 140, 10);
  add(kAccount, ControlType::Entry, "?LOC:ACCOUNT", "", 155, 38, 70, 10, "@s15");
  add(kAccountLookup, ControlType::Button, "?LookupAccount", "...", 227, 38, 12, 10);
  add(kPeriodPrompt, ControlType::Prompt, "", "Purge all records through Period:", 10, 52, 140, 10);
  // Two characters; purge() appends them to the four-character year to make the six-character
  // period key.
  add(kPeriod, ControlType::Entry, "?LOC:PERIOD", "", 155, 52, 20, 10, "@s2");
  add(kPeriodLookup, ControlType::Button, "?LookupPeriod", "...", 177, 52, 12, 10);
  add(kYearPrompt, ControlType::Prompt, "", "Enter the Year to Purge (4 digit year):", 10, 66, 140,
      10);
  add(kYear, ControlType::Entry, "?LOC:YEAR", "", 155, 66, 30, 10, "@s4");
  add(kNotice, ControlType::String, "",
      "All records through the Period and Year entered above will be deleted.", 10, 84, 260, 10)
      .flags.centre = true;
  add(kPurge, ControlType::Button, "", "&Purge", 170, 110, 50, 14, "", 0);
  add(kCancel, ControlType::Button, "", "&Cancel", 224, 110, 50, 14, "", 0);
  return d;
}

// Both kinds list the add-on bank balances, the periods and CHECKRECBANK. mayUseAccount reads
// CHECKRECBANK. Beside these, the cleared purge lists its history file and the in-transit purge
// lists its items file.
cmn::ProcedureSettings purgeSettings(PurgeKind kind) {
  cmn::ProcedureSettings s;
  s.name = kind == PurgeKind::Cleared ? "CriteriaForClearedTransactionPurgeZK"
                                      : "CriteriaForItemInTransitPurgeZK";
  s.kind = cmn::kCriteriaKind;
  s.firstField = kAccount;
  s.tabExclusions = {kPurge, kCancel};
  s.files = {kind == PurgeKind::Cleared ? static_cast<glo::FileObject*>(&glo::ZKCHECKRECHIST)
                                        : static_cast<glo::FileObject*>(&glo::ZKCHECKRECINTRANSIT),
             &glo::ZKQUINDLEBANK, &glo::ZKQUINDLEPERIODS, &glo::CHECKRECBANK};
  return s;
}

class PurgeWindow : public cmn::WindowProcedure {
 public:
  explicit PurgeWindow(PurgeKind kind)
      : cmn::WindowProcedure(quindleFrame(), purgeSettings(kind)),
        kind_(kind),
        def_(purgeWindowDef(kind)) {}

  // The base class handles the accept first. An accepted account or period entry then returns the
  // level from acceptAddOnEntry, and every other control returns the base class's level.
  Level TakeAccepted() override {
    Level level = WindowProcedure::TakeAccepted();
    switch (win().accepted()) {
      case kAccount:
        return bankui::acceptAddOnEntry(win(), account_, kAccount, true);
      case kAccountLookup:
        // Update() first copies the entry's text into account_, so the chooser starts from what
        // was typed and can change it.
        Update();
        // A chosen value is accepted in its entry as if typed: the entry's steps run on it next.
        if (bankui::chooseAddOnValue(account_, true))
          win().acceptChosen(kAccount, rt::Value(account_));
        win().display();
        break;
      case kPeriod:
        return bankui::acceptAddOnEntry(win(), period_, kPeriod, false);
      case kPeriodLookup:
        Update();
        if (bankui::chooseAddOnValue(period_, false))
          win().acceptChosen(kPeriod, rt::Value(period_));
        win().display();
        break;
      // Purge may leave the window open after a refusal or failure, so the user can correct the
      // entries and press it again.
      case kPurge:
        purge();
        break;
      default:
        break;
    }
    return level;
  }

 protected:
  const rt::ui::WindowDef& windowDef() const override { return def_; }
  rt::ui::Bindings bindings() override {
    return {{"LOC:ACCOUNT", rt::ui::bindString(account_)},
            {"LOC:PERIOD", rt::ui::bindString(period_)},
            {"LOC:YEAR", rt::ui::bindString(year_)}};
  }
  // Cancel ends the window as cancelled, and no purge is attempted.
  void InitResponses() override { AddItem(kCancel, rt::ui::response::RequestCancelled); }

 private:
  // Checks run in order: period, year, payroll restriction, then the claim. The first check that
  // fails shows its message and returns with the window still open.
  void purge() {
    Update();
    auto refuse = [&](const char* text, int focus) {
      bankui::refuse(text, "Missing Data");
      win().select(focus);
    };
    if (rt::clip(period_).empty()) return refuse("Please enter the period to purge.", kPeriod);
    if (rt::clip(year_).empty()) return refuse("Please enter the year to purge.", kYear);
    // The payroll restriction holds here as in every reconciliation window.
    if (refusedForPayroll(win(), kAccount, account_)) return;
    // For example, year 2024 and period 03 give "202403", compared as text against each row's
    // period by the purge.
    const std::string through = rt::fit(year_, 4) + rt::fit(period_, 2);
    // One purge of an account's period records at a time, whichever process runs it.
    cmn::DataClaim claim(addOnPurgeClaim(kind_ == PurgeKind::Cleared, account_));
    if (!claim.held())
      return claim.refuse("The period purge of bank account " + rt::shownValue(rt::clip(account_)));
    std::string why;
    std::optional<uint32_t> count;
    try {
      count = kind_ == PurgeKind::Cleared ? purgeClearedTransactions(account_, through, &why)
                                          : purgeItemsInTransit(account_, through, &why);
    } catch (const rt::CommitFailed& e) {
      setOutcome(purgeCommitOutcome(e));
      if (tellPurgeCommitFailed(e, "Purge Error")) {
        RESPONSE = rt::ui::response::RequestCompleted;
        PostClose();
      }
      return;
    }
    // The purge rolled back. why is shown in parentheses when set, e.g. "The purge could not be
    // completed (bank account 2020 has no add-on beginning balance to take their net); no records
    // were deleted."
    if (!count) {
      // A failed write has been reported with its file and SQLite's message; another cause is named
      // here.
      setOutcome(cmn::WorkOutcome::failed(
          "the purge could not be completed" + (why.empty() ? std::string() : " (" + why + ")"),
          true));
      rt::message("The purge could not be completed" +
                      (why.empty() ? std::string() : " (" + why + ")") +
                      "; no records were deleted.",
                  "Purge Error", rt::Icon::Exclamation);
      return;
    }
    // A count of zero is still a success: "0 Records Deleted." is shown and the window closes as
    // completed.
    setOutcome(cmn::WorkOutcome::done());
    rt::message(std::to_string(*count) + " Records Deleted.", "Complete", rt::Icon::Information);
    RESPONSE = rt::ui::response::RequestCompleted;
    PostClose();
  }

  PurgeKind kind_;
  rt::ui::WindowDef def_;
  std::string account_, period_, year_;
};

}  // namespace

// Runs the window until it closes and stores its response in GLOBALRESPONSE. It returns the
// outcome that purge() set.
cmn::WorkOutcome CriteriaForClearedTransactionPurgeZK() {
  PurgeWindow window(PurgeKind::Cleared);
  glo::GLOBALRESPONSE = window.Run();
  return window.outcome();
}

cmn::WorkOutcome CriteriaForItemInTransitPurgeZK() {
  PurgeWindow window(PurgeKind::InTransit);
  glo::GLOBALRESPONSE = window.Run();
  return window.outcome();
}

}  // namespace quindle

// Registers each procedure in the library's procedure table by name, under the bank area, as a
// window procedure with its display text.
QEV_EXPORT_PROCEDURE(quindle::quindleProcedures, CRITERIAFORCLEAREDTRANSACTIONPURGEZK,
                     "CriteriaForClearedTransactionPurgeZK",
                     quindle::CriteriaForClearedTransactionPurgeZK, quindle::kBankArea, QEV_WINDOW,
                     "Purge Cleared Transactions");
QEV_EXPORT_PROCEDURE(quindle::quindleProcedures, CRITERIAFORITEMINTRANSITPURGEZK,
                     "CriteriaForItemInTransitPurgeZK", quindle::CriteriaForItemInTransitPurgeZK,
                     quindle::kBankArea, QEV_WINDOW, "Purge Saved Items In Transit");
