/*
 * Builds the two window layouts of the closed-invoice transfer, the criteria window and the
 * process window. Each is a WindowDef made once, on the first call, and returned by reference
 * after that. Every control goes through the local add helper, and callers chain one more setting
 * onto the control it returns. Controls are added in the order their ids are declared in the
 * header, and controls inside a group name that group's id as their parent. Scripted tests find
 * windows by title and buttons by text, so those strings must stay as they are.
 */
#include "zorpel/transfer/transfer_window_def.h"

#include "runtime/ui/control_def_builder.h"

namespace zorpel {

using rt::ui::ControlDef;
using rt::ui::ControlType;

namespace {

// Sets the picture and parent after addControl, because addControl takes neither. By default the
// picture is empty and the parent is 0, which is what every control outside a group gets here. The
// control is returned so the caller can set a format, flag, tip, icon or message in the same
// statement.
ControlDef& add(rt::ui::WindowDef& d, int feq, ControlType type, std::string use, std::string text,
                int x, int y, int w, int h, std::string picture = "", int parent = 0) {
  ControlDef& c = rt::ui::addControl(d, feq, type, std::move(use), std::move(text), x, y, w, h);
  c.picture = std::move(picture);
  c.parent = parent;
  return c;
}

}  // namespace

// Returns a string literal, so the pointer stays valid for the whole program.
const char* transferStatusListFormat() {
  return "53L(2)|M~Cust Code~@s9@128L(2)|M~Status~C(0)@s32@";
}

const rt::ui::WindowDef& transferWindowDef() {
  using namespace transfer_window;
  // A function-local static filled by an immediately invoked lambda: the language runs the lambda
  // once, on the first call, and every later call gets the same object.
  static const rt::ui::WindowDef def = [] {
    rt::ui::WindowDef d;
    d.title = "A/R Transfer Closed Invoices to History";
    d.w = 231;
    d.h = 350;
    d.icon = "TOLVEN9Q.ICO";
    d.help = "XferClsdInvToHstAR.htm";
    add(d, kCaption, ControlType::String, "", "Transfer to Closed History Detail", 8, 6, 200, 10);
    add(d, kList, ControlType::List, "?List1", "", 8, 20, 215, 220).format =
        transferStatusListFormat();
    // The group runs from y 246 to 298. Its three rows start at 254, 268 and 282, each 10 high, so
    // the last one ends at 292, inside the group.
    add(d, kTotalsGroup, ControlType::Group, "", "", 8, 246, 215, 52);
    add(d, kInvoicesPrompt, ControlType::Prompt, "", "Invoices Transferred:", 16, 254, 100, 10, "",
        kTotalsGroup);
    // Read-only, so these totals can be displayed but not typed into.
    add(d, kInvoices, ControlType::Entry, "?LOC:InvoicesTransferTotal", "", 140, 254, 70, 10,
        "@n13", kTotalsGroup)
        .flags.readOnly = true;
    add(d, kItemsPrompt, ControlType::Prompt, "", "Items Transferred:", 16, 268, 100, 10, "",
        kTotalsGroup);
    add(d, kItems, ControlType::Entry, "?LOC:ItemsTransferTotal", "", 140, 268, 70, 10, "@n13",
        kTotalsGroup)
        .flags.readOnly = true;
    add(d, kErrorsPrompt, ControlType::Prompt, "", "Errors Encountered:", 16, 282, 100, 10, "",
        kTotalsGroup);
    add(d, kErrors, ControlType::Entry, "?LOC:ErrorTotal", "", 140, 282, 70, 10, "@n13",
        kTotalsGroup)
        .flags.readOnly = true;
    // Button texts must match exactly, spaces and ampersand included, because the tests press "
    // &Print " by that text.
    add(d, kPrint, ControlType::Button, "", " &Print ", 8, 310, 50, 16).msg =
        "Print the status lines";
    add(d, kTransfer, ControlType::Button, "", "&Transfer", 62, 310, 50, 16).msg =
        "Transfer closed invoices";
    add(d, kClose, ControlType::Button, "", "Cl&ose", 116, 310, 50, 16).msg = "Close this window";
    add(d, kHelp, ControlType::Button, "", "&Help", 170, 310, 50, 16).msg = "Help on this window";
    return d;
  }();
  return def;
}

const rt::ui::WindowDef& transferCriteriaWindowDef() {
  using namespace transfer_criteria;
  static const rt::ui::WindowDef def = [] {
    rt::ui::WindowDef d;
    d.title = "Transfer A/R Closed Invoices to History";
    d.w = 388;
    d.h = 235;
    d.icon = "TOLVEN9Q.ICO";
    d.help = "XferClsdInvToHstAR.htm";
    add(d, kInfoGroup, ControlType::Group, "", "IMPORTANT INFORMATION", 6, 4, 376, 40);
    add(d, kInfo1, ControlType::String, "",
        "1. Back up your A/R Data before Transferring Closed Invoices to History.", 14, 16, 360, 10,
        "", kInfoGroup);
    add(d, kInfo2, ControlType::String, "",
        "2. All other users should exit A/R before beginning the Transfer.", 14, 28, 360, 10, "",
        kInfoGroup);
    add(d, kTypePrompt, ControlType::Prompt, "", "Transfer Type:", 14, 54, 70, 10);
    // The 25 in @s25 equals the length of the longest item, Balance Forward Customers: 7 + 1 + 7 +
    // 1 + 9 = 25.
    add(d, kType, ControlType::DropList, "?TTQ:DESCRIPTION", "", 90, 54, 120, 12, "@s25").items = {
        "All Customers", "Open Item Customers", "Balance Forward Customers"};
    add(d, kOptionalGroup, ControlType::Group, "", "Optional Selection Criteria", 6, 74, 376, 120);
    add(d, kCodePrompt, ControlType::Prompt, "", "Customer Code:", 14, 88, 70, 10, "",
        kOptionalGroup);
    // The start code entry ends at x 140 (90 + 50), and its lookup button sits at 142. The end
    // code entry and its lookup repeat this spacing from x 194.
    add(d, kStartCode, ControlType::Entry, "?MOD:StartCustCode", "", 90, 88, 50, 10, "@s9",
        kOptionalGroup)
        .tip = "Starting Customer Code";
    add(d, kStartCodeLookup, ControlType::Button, "?LookupStartCustCode", "", 142, 88, 12, 10, "",
        kOptionalGroup)
        .icon = "LOOKUP.ICO";
    add(d, kCodeThrough, ControlType::Prompt, "", "through", 160, 88, 30, 10, "", kOptionalGroup);
    add(d, kEndCode, ControlType::Entry, "?MOD:EndCustCode", "", 194, 88, 50, 10, "@s9",
        kOptionalGroup)
        .tip = "Ending Customer Code";
    add(d, kEndCodeLookup, ControlType::Button, "?LookupEndCustCode", "", 246, 88, 12, 10, "",
        kOptionalGroup)
        .icon = "LOOKUP.ICO";
    add(d, kCyclePrompt, ControlType::Prompt, "", "Billing Cycle:", 14, 106, 70, 10, "",
        kOptionalGroup);
    add(d, kStartCycle, ControlType::Entry, "?MOD:StartBillingCycle", "", 90, 106, 20, 10, "@s2",
        kOptionalGroup)
        .tip = "Starting Billing Cycle";
    add(d, kCycleThrough, ControlType::Prompt, "", "through", 116, 106, 30, 10, "", kOptionalGroup);
    add(d, kEndCycle, ControlType::Entry, "?MOD:EndBillingCycle", "", 150, 106, 20, 10, "@s2",
        kOptionalGroup)
        .tip = "Ending Billing Cycle";
    // A ticked box stores Y in ?MOD:TransferDateFlag and an unticked one stores N. The detail
    // check below uses the same pair of values.
    ControlDef& dateFlag =
        add(d, kDateFlag, ControlType::Check, "?MOD:TransferDateFlag",
            " Transfer Only If Date Is Older Than", 14, 126, 150, 10, "", kOptionalGroup);
    dateFlag.value = "Y";
    dateFlag.offValue = "N";
    add(d, kDate, ControlType::Entry, "?MOD:TransferDate", "", 170, 126, 60, 10, "@D2",
        kOptionalGroup);
    add(d, kDateCalendar, ControlType::Button, "?CallCalendarTransferDate", "", 234, 125, 14, 12,
        "", kOptionalGroup)
        .icon = "CALENDAR.ICO";
    add(d, kDateQuestion, ControlType::String, "", "?", 252, 126, 6, 10, "", kOptionalGroup);
    ControlDef& detail =
        add(d, kDetailFlag, ControlType::Check, "?MOD:DetailStatusFlag",
            " Display Status Line in Detail Mode?", 14, 146, 170, 10, "", kOptionalGroup);
    detail.value = "Y";
    detail.offValue = "N";
    // The three buttons are each 50 wide with 6 between them, spanning x 120 to 282 inside the
    // 388-wide window.
    add(d, kTransfer, ControlType::Button, "", "&Transfer", 120, 206, 50, 16).msg =
        "Start the transfer";
    add(d, kCancel, ControlType::Button, "", "&Cancel", 176, 206, 50, 16).msg = "Close this window";
    add(d, kHelp, ControlType::Button, "", "&Help", 232, 206, 50, 16).msg = "Help on this window";
    return d;
  }();
  return def;
}

}  // namespace zorpel
