/*
 * Defines the browse of the statement e-mail history table and two ways to run it. The window
 * layout and its list format are built once; procedureSettings and listSettings describe the file,
 * the eight columns, the two sort orders with their locators and the select and close buttons to
 * cmn::ListProcedure. EmailHistoryBrowse hands these to that base together with the frame and the
 * history record. BrowseAR45StatementEmailHistory runs it on the calling thread, stores the
 * response in GLO:GLOBALRESPONSE and returns the outcome; startEmailHistoryBrowse runs the same
 * call on a new thread through rt::ui::START, and QEV_EXPORT_PROCEDURE registers the procedure
 * under its name.
 */
#include "zorpel/email/email_history_browse.h"

#include <stdexcept>

#include "common/window/list_procedure.h"
#include "globaldata/ar_records.h"
#include "globaldata/globals.h"
#include "runtime/ui/accept_loop.h"
#include "runtime/ui/control_def_builder.h"
#include "zorpel/zorpel_frame.h"

namespace zorpel {

namespace {

using rt::ui::ControlType;
using namespace email_history;

// The stack size handed to rt::ui::START for the browse's own thread.
constexpr std::size_t kStackBytes = 25000;

// Every column: left-aligned with an indent of 2, right border, underline, resizable, centred
// heading, per-cell colours, selected background 009F5000H.
const char* const kListFormat =
    "58L(2)|_M*~Cust Code~C@s9@E(,,,09F5000H)"
    "45L(2)|_M*~Date Sent~C@d1@E(,,,09F5000H)"
    "45L(2)|_M*~Time Sent~C@T3@E(,,,09F5000H)"
    "110L(2)|_M*~To Email Address~C@s40@E(,,,09F5000H)"
    "80L(2)|_M*~Sent By~C@s20@E(,,,09F5000H)"
    "47L(2)|_M*~State Date~C@d1@E(,,,09F5000H)"
    "50L(2)|_M*~Last St Date~C@d1@E(,,,09F5000H)"
    "120L(2)|_M*~Notes~C@s30@E(,,,09F5000H)";

// Not modal, so the browse can stay open while other windows are used.
const rt::ui::WindowDef& windowDef() {
  static const rt::ui::WindowDef def = [] {
    rt::ui::WindowDef d;
    d.title = "Browse A/R Statement Email History";
    d.w = 573;
    d.h = 350;
    d.icon = "TOLVEN9Q.ICO";
    d.modal = false;
    auto add = [&d](int feq, ControlType type, std::string use, std::string text, int x, int y,
                    int w, int h, int parent, std::string picture = "") -> rt::ui::ControlDef& {
      rt::ui::ControlDef& c =
          rt::ui::addControl(d, feq, type, std::move(use), std::move(text), x, y, w, h);
      c.parent = parent;
      c.picture = std::move(picture);
      return c;
    };
    add(kSheet, ControlType::Sheet, "", "", 4, 4, 565, 318, 0);
    add(kCodeTab, ControlType::Tab, "", "Customer &Code", 0, 0, 0, 0, kSheet);
    // The code locator is a String and the date locator an Entry: only the date tab's locator
    // takes typed input as a field.
    add(kCodeLocator, ControlType::String, "?ARSTEM:CUSTCODE", "", 12, 22, 60, 10, kCodeTab, "@s9");
    add(kDateTab, ControlType::Tab, "", "Email &Date", 0, 0, 0, 0, kSheet);
    add(kDateLocator, ControlType::Entry, "?ARSTEM:DATESENT", "", 12, 22, 50, 10, kDateTab, "@d1");
    add(kDateHint, ControlType::String, "", "Enter the complete date (mmddyy) and press <Tab>", 70,
        22, 200, 10, kDateTab);
    // The list and both buttons have parent 0, so they are placed on the window itself and not on
    // either tab.
    rt::ui::ControlDef& list = add(kList, ControlType::List, "", "", 12, 38, 540, 274, 0);
    list.format = kListFormat;
    list.tip = "Double Click To Select The Highlighted Record";
    add(kSelect, ControlType::Button, "", "&Select", 12, 328, 50, 16, 0);
    add(kClose, ControlType::Button, "", "Cl&ose", 511, 328, 50, 16, 0);
    return d;
  }();
  return def;
}

cmn::ProcedureSettings procedureSettings() {
  cmn::ProcedureSettings s;
  s.name = "BrowseAR45StatementEmailHistory";
  s.kind = cmn::kListKind;
  s.firstField = kCodeLocator;
  s.navigator = false;  // built with the window, never switched on
  s.files = {&glo::AR45STATEEMAILHST};
  return s;
}

cmn::ListSettings listSettings() {
  cmn::ListSettings l;
  l.list = kList;
  l.format = kListFormat;
  l.columns = {"ARSTEM:CUSTCODE", "ARSTEM:DATESENT",  "ARSTEM:TIMESENT",   "ARSTEM:EMAILADDRTO",
               "ARSTEM:USERCODE", "ARSTEM:STATEDATE", "ARSTEM:LASTSTDATE", "ARSTEM:NOTES"};
  // The second tab takes the first order, any other tab the last.
  cmn::SortOrder byDate{"ARSTEM:AKDATECUSTCODE", true, kDateLocator, "ARSTEM:DATESENT", 8, "d1"};
  byDate.entryLocator = true;
  l.orders = {byDate, {"ARSTEM:AKCUSTDATE", false, kCodeLocator, "ARSTEM:CUSTCODE", 9, "s9"}};
  l.selectButton = kSelect;
  l.closeButton = kClose;
  return l;
}

// Only the window layout is supplied here; everything else the list does comes from the settings
// passed to cmn::ListProcedure.
class EmailHistoryBrowse : public cmn::ListProcedure {
 public:
  EmailHistoryBrowse()
      : ListProcedure(zorpelFrame(), procedureSettings(), listSettings(), glo::AR45STATEEMAILHST) {}

 protected:
  const rt::ui::WindowDef& windowDef() const override { return zorpel::windowDef(); }
};

}  // namespace

// The procedure's response is stored in GLO:GLOBALRESPONSE before its outcome is returned.
cmn::WorkOutcome BrowseAR45StatementEmailHistory() {
  EmailHistoryBrowse procedure;
  glo::GLOBALRESPONSE = procedure.Run();
  return procedure.outcome();
}

void startEmailHistoryBrowse() {
  rt::ui::START(
      [] {
        // A window that could not open fails the run that started it.
        if (const cmn::WorkOutcome o = BrowseAR45StatementEmailHistory(); o.isFailed())
          throw std::runtime_error(o.why());
      },
      kStackBytes);
}

}  // namespace zorpel

// Registers BrowseAR45StatementEmailHistory under the exported name, with its group, window kind
// and title.
QEV_EXPORT_PROCEDURE(zorpel::zorpelProcedures, BROWSEAR45STATEMENTEMAILHISTORY,
                     "BrowseAR45StatementEmailHistory", zorpel::BrowseAR45StatementEmailHistory,
                     "Statement e-mail", QEV_WINDOW, "Browse A/R Statement Email History");
