/*
 * Builds the window structures for the two reconciliation work windows and the column formats of
 * their checks and deposits lists. A local Builder adds each control to one WindowDef with its
 * picture and parent. reconWindowDef builds both kinds the first time it is called and hands back
 * the one asked for. The kind picks the help page, the checks list's columns, and whether the
 * checks tab gets the seven tagging buttons with a hidden style box or a single Cleared Date
 * button; the deposits tab is the same in both.
 */
#include "quindle/reconcile/recon_window_def.h"

#include "runtime/ui/control_def_builder.h"

namespace quindle {

using rt::ui::ControlDef;
using rt::ui::ControlType;
using namespace recon;

namespace {

// Every column of the work lists carries its four colour fields, so every second row is shaded.
constexpr const char* kMarkColumn = "12C|M*~~@s1@";

// Wraps rt::ui::addControl so that one call sets the picture and the parent too. A parent of 0 is
// left for the controls placed outside the sheet and the balance group. It returns the control so
// the caller can go on to set its tip, icon, format or flags.
struct Builder {
  rt::ui::WindowDef d;
  ControlDef& add(int feq, ControlType type, std::string use, std::string text, int x, int y, int w,
                  int h, std::string picture = "", int parent = 0) {
    ControlDef& c = rt::ui::addControl(d, feq, type, std::move(use), std::move(text), x, y, w, h);
    c.picture = std::move(picture);
    c.parent = parent;
    return c;
  }
  // Adds seven buttons under consecutive field numbers from `first`, in the same order as the Feq
  // enum. For example, first = kCheckTag makes "UnTag All" kCheckTag + 6, which is kCheckUntagAll.
  // Tag and UnTag share x 10, and Filter On and Filter Off share x 56, so each pair takes one
  // spot.
  void tagButtons(int first, int tab) {
    const char* texts[] = {"Tag",    "UnTag",   "Filter On", "Filter Off",
                           "Invert", "Tag All", "UnTag All"};
    const int x[] = {10, 10, 56, 56, 102, 148, 194};
    for (int i = 0; i < 7; ++i)
      add(first + i, ControlType::Button, "", texts[i], x[i], 186, 44, 14, "", tab);
  }
};

}  // namespace

// The five shared check columns. The tagging window puts the mark column in front of them, and the
// cleared-date window adds a column after them.
std::string checksListFormat(ReconKind kind) {
  std::string f = kind == ReconKind::Tagging ? kMarkColumn : "";
  f += "44R(2)|M*~Check No~C(0)@N09@"
       "40L(2)|M*~Type~@s8@"
       "44R(2)|M*~Date~C(0)@d1@"
       "160L(2)|M*~Name~@s40@"
       "68R(2)|M*~Amount~C(0)@n-17.2@";
  // Only the cleared-date window lists the date entered for each check. The date picture ends in
  // `b`, as the other date columns do not.
  if (kind == ReconKind::ClearedDate) f += "48R(2)|M*~Cleared Date~C(0)@d1b@";
  return f;
}

// The same for both kinds, so it takes no kind: deposits are tagged in both windows.
std::string depositsListFormat() {
  return std::string(kMarkColumn) +
         "44R(2)|M*~Date~C(0)@d1@"
         "44R(2)|M*~Check No~C(0)@N09@"
         "160L(2)|M*~Description~@s40@"
         "40L(2)|M*~Batch ID~@s8@"
         "68R(2)|M*~Amount~C(0)@n-17.2@";
}

const rt::ui::WindowDef& reconWindowDef(ReconKind kind) {
  // A captureless lambda called once for each kind by the two statics below. Each call fills a
  // fresh Builder and returns its WindowDef.
  static const auto make = [](ReconKind k) {
    const bool tagging = k == ReconKind::Tagging;
    Builder b;
    b.d.title = "Account Reconciliation";
    b.d.w = 641;
    b.d.h = 340;
    b.d.icon = "TOLVEN9Q.ICO";
    b.d.help = tagging ? "PerformReconcile.htm" : "RecWithClearDate.htm";

    b.add(kPeriodPrompt, ControlType::Prompt, "", "Reconciling for Period:", 8, 6, 80, 10);
    b.add(kPeriod, ControlType::String, "?LOC:PeriodText", "", 90, 6, 80, 10, "@s8");
    b.add(kAccountPrompt, ControlType::Prompt, "", "Account To Reconcile:", 8, 20, 80, 10);
    ControlDef& account =
        b.add(kAccount, ControlType::Entry, "?MOD:AccountToRec", "", 90, 20, 66, 10, "@s15");
    account.tip = "Enter Account Number and press TAB.";
    b.add(kAccountLookup, ControlType::Button, "?LookupAccount", "", 158, 19, 12, 12).icon =
        "LOOKUP.ICO";
    b.add(kAccountDescription, ControlType::String, "?CRB:DESCRIPTION", "", 174, 20, 130, 10,
          "@s30");

    // Tab controls have zero size; their children are laid out in window coordinates. Both lists
    // sit at 10,52 and differ only in their parent tab.
    b.add(kSheet, ControlType::Sheet, "", "", 6, 36, 400, 210);
    b.add(kChecksTab, ControlType::Tab, "", "Pa&yments", 0, 0, 0, 0, "", kSheet);
    b.add(kChecksList, ControlType::List, "", "", 10, 52, 390, 130, "", kChecksTab).format =
        checksListFormat(k);
    // The cleared-date window puts one Cleared Date button in place of the seven check tagging
    // buttons. Its field numbers kCheckTag to kCheckUntagAll are then never added to that window.
    if (tagging)
      b.tagButtons(kCheckTag, kChecksTab);
    else
      b.add(kEnterClearedDate, ControlType::Button, "?ENTERCLEAREDDATE", "Cleared &Date", 10, 186,
            60, 14, "", kChecksTab);
    b.add(kClearedChecksPrompt, ControlType::Prompt, "", "Cleared Checks:", 250, 188, 70, 10, "",
          kChecksTab);
    b.add(kClearedChecks, ControlType::String, "?MOD:ClearedCheckBal", "", 320, 188, 76, 10,
          "@n-18.2", kChecksTab);
    // The check style box exists only in the tagging window, and it is added hidden.
    if (tagging) {
      ControlDef& style = b.add(kCheckStyle, ControlType::Check, "?LOC:CheckStyle",
                                " Use Windows-Style Selecting", 10, 204, 120, 10, "", kChecksTab);
      style.flags.hide = true;
    }
    b.add(kDepositsTab, ControlType::Tab, "", "Depo&sits and Other Transactions", 0, 0, 0, 0, "",
          kSheet);
    b.add(kDepositsList, ControlType::List, "", "", 10, 52, 390, 130, "", kDepositsTab).format =
        depositsListFormat();
    b.tagButtons(kDepositTag, kDepositsTab);
    b.add(kClearedTransPrompt, ControlType::Prompt, "", "Cleared Transactions:", 240, 188, 80, 10,
          "", kDepositsTab);
    b.add(kClearedTrans, ControlType::String, "?MOD:ClearedTransBal", "", 320, 188, 76, 10,
          "@n-18.2", kDepositsTab);
    // The deposit style box is added to both kinds, also hidden.
    b.add(kDepositStyle, ControlType::Check, "?LOC:DepositStyle", " Use Windows Style Selecting",
          10, 204, 120, 10, "", kDepositsTab)
        .flags.hide = true;

    b.add(kBalanceGroup, ControlType::Group, "", "", 412, 36, 224, 150);
    // x is the prompt column and v the value column of the balance group. Prompts are 112 wide, so
    // a prompt at 416 ends where its value at 530 starts.
    const int x = 416, v = 530;
    b.add(kBeginningPrompt, ControlType::Prompt, "", "Statement Beginning Balance:", x, 42, 112, 10,
          "", kBalanceGroup);
    b.add(kBeginning, ControlType::String, "?CRB:BEGINNINGBALANCE", "", v, 42, 100, 10, "@n-14.2",
          kBalanceGroup);
    b.add(kNetClearedPrompt, ControlType::Prompt, "", "Net Cleared:", x, 56, 112, 10, "",
          kBalanceGroup);
    b.add(kNetCleared, ControlType::String, "?MOD:ClearedAmt", "", v, 56, 100, 10, "@n-14.2",
          kBalanceGroup);
    b.add(kClearedBalPrompt, ControlType::Prompt, "", "Cleared Balance:", x, 70, 112, 10, "",
          kBalanceGroup);
    b.add(kClearedBal, ControlType::String, "?MOD:ClearedBal", "", v, 70, 100, 10, "@n-14.2",
          kBalanceGroup);
    b.add(kEndingPrompt, ControlType::Prompt, "", "Statement Ending Balance:", x, 86, 112, 10, "",
          kBalanceGroup);
    ControlDef& ending = b.add(kEnding, ControlType::Entry, "?MOD:EndingBal", "", v, 86, 100, 10,
                               "@n-18.2", kBalanceGroup);
    ending.tip = "Enter Bank Statement Ending Balance";
    b.add(kDifferencePrompt, ControlType::Prompt, "", "Difference:", x, 102, 112, 10, "",
          kBalanceGroup);
    b.add(kDifference, ControlType::String, "?MOD:Difference", "", v, 102, 100, 10, "@n-14.2",
          kBalanceGroup);
    // The three notes are String controls with fixed text and no binding.
    b.add(kNote1, ControlType::String, "", "NOTE: The 'Statement Ending Balance' that you enter", x,
          120, 216, 10, "", kBalanceGroup);
    b.add(kNote2, ControlType::String, "", "must equal the calculated 'Cleared Balance' above to",
          x, 130, 216, 10, "", kBalanceGroup);
    b.add(kNote3, ControlType::String, "", "continue with the reconciliation.", x, 140, 216, 10, "",
          kBalanceGroup);

    // These controls are added with parent 0, outside the balance group, below it at y 192 and on.
    b.add(kInTransitPrompt, ControlType::Prompt, "", "Items In Transit:", x, 192, 70, 10);
    b.add(kInTransit, ControlType::String, "?LOC:ItemsInTransit", "", 530, 192, 100, 10, "@n-14.2");
    b.add(kInTransitNote, ControlType::String, "", "(Items Not Cleared)", x, 202, 100, 10);
    b.add(kAdjBalancePrompt, ControlType::Prompt, "", "Adjusted Balance:", x, 216, 70, 10);
    b.add(kAdjBalance, ControlType::String, "?LOC:AdjBalance", "", 530, 216, 100, 10, "@n-14.2");
    b.add(kAdjBalanceNote1, ControlType::String, "", "(Ending Balance +", x, 226, 100, 10);
    b.add(kAdjBalanceNote2, ControlType::String, "", "Items In Transit)", x, 236, 100, 10);

    b.add(kAdjustments, ControlType::Button, "", "&Adjustments", 8, 260, 60, 16);
    b.add(kTotalAdjustPrompt, ControlType::Prompt, "", "Total Adjustments:", 76, 263, 70, 10);
    b.add(kTotalAdjust, ControlType::String, "?MOD:TotalAdjust", "", 146, 263, 76, 10, "@n-16.2");
    b.add(kOk, ControlType::Button, "", "&OK", 460, 316, 50, 16);
    b.add(kCancel, ControlType::Button, "", "&Cancel", 516, 316, 50, 16);
    b.add(kHelp, ControlType::Button, "", "&Help", 572, 316, 50, 16);
    return b.d;
  };
  // The function-local statics are built once, at the first call of either kind; their set-up is
  // thread-safe by the language. The reference returned stays valid for the rest of the program.
  static const rt::ui::WindowDef tagging = make(ReconKind::Tagging);
  static const rt::ui::WindowDef cleared = make(ReconKind::ClearedDate);
  return kind == ReconKind::Tagging ? tagging : cleared;
}

}  // namespace quindle
