// GetReconciliationDate: as the reconciliation window starts, before its account is chosen, asks
// for the period ending date, whether last year's unreconciled ledger detail is included, and the
// optional statement period and year; the answers go into the recon module's variables.
#include <stdexcept>

#include "common/procedure_table.h"
#include "common/window/date_picker.h"
#include "common/window/window_procedure.h"
#include "globaldata/checkrec_records.h"
#include "globaldata/globals.h"
#include "quindle/bank_procedures.h"
#include "quindle/quindle_frame.h"
#include "quindle/reconcile/recon_module.h"
#include "quindle/window_controls.h"
#include "runtime/core/clock.h"
#include "runtime/core/message_box.h"
#include "runtime/core/strings.h"
#include "runtime/ui/accept_loop.h"
#include "runtime/ui/update_form.h"

namespace quindle {

namespace {

using rt::ui::ControlType;
using rt::ui::Level;

// Each value is the control number (feq) of that control in periodDialogWindow. The missing
// numbers 1, 4, 6 and 8 are the prompts.
enum Field {
  kPeriodEnd = 2,
  kCalendar = 3,
  kInclPY = 5,
  kExplain = 7,
  kPeriod = 9,
  kPeriodLookup = 10,
  kYear = 11,
  kOk = 12,
  kCancel = 13,
  kHelp = 14,
};
// The procedure number kPeriodRule hands to CallProcedure, which opens the period browse for it.
constexpr int kSelectPeriod = 1;
// The stack size for the thread that START gives the explanation window.
constexpr std::size_t kExplanationStack = 25000;

// The definition is built once by the static initializer; every later call returns that same
// object.
const rt::ui::WindowDef& periodDialogWindow() {
  static const rt::ui::WindowDef def = [] {
    rt::ui::WindowDef d;
    d.title = "Check Reconciliation";
    d.help = "PerformReconcile.htm";
    d.icon = kIcon;
    d.wallpaper = kWallpaper;
    d.w = 239;
    d.h = 121;
    d.controls = {
        control({1, ControlType::Prompt, "Period Ending Date:", "", 0, "", "", 10, 10, 80, 10}),
        control(
            {kPeriodEnd, ControlType::Entry, "", "MOD:PeriodEnd", 0, "@d2", "", 170, 10, 46, 10}),
        control({kCalendar, ControlType::Button, "...", "", 0, "", "", 218, 9, 12, 12}),
        control({4, ControlType::Prompt, "Include Previous Year Unreconciled Transactions:", "", 0,
                 "", "", 10, 28, 156, 10}),
        control({kInclPY, ControlType::DropList, "", "MOD:InclPY", 0, "", "", 170, 28, 30, 10}),
        control({6, ControlType::Prompt, "Optional for Period Reconciliation Users:", "", 0, "", "",
                 10, 50, 150, 10}),
        control({kExplain, ControlType::Button, "?", "", 0, "", "What Is Period Reconciliation?",
                 164, 49, 12, 12}),
        control({8, ControlType::Prompt, "Statement Period:", "", 0, "", "", 20, 66, 80, 10}),
        control({kPeriod, ControlType::Entry, "", "MOD:StatementPeriod", 0, "@s2", "", 110, 66, 16,
                 10}),
        control({kPeriodLookup, ControlType::Button, "...", "", 0, "", "", 128, 65, 12, 12}),
        control(
            {kYear, ControlType::Entry, "", "MOD:StatementYear", 0, "@s4", "", 146, 66, 24, 10}),
        control({kOk, ControlType::Button, "&OK", "", 0, "", "", 92, 100, 42, 14}),
        control({kCancel, ControlType::Button, "&Cancel", "", 0, "", "", 138, 100, 42, 14}),
        control({kHelp, ControlType::Button, "&Help", "", 0, "", "See this window help", 184, 100,
                 42, 14}),
    };
    // Only the drop list gets the "Y" and "N" choices; every other control keeps no items.
    for (auto& c : d.controls)
      if (c.feq == kInclPY) c.items = {"Y", "N"};
    return d;
  }();
  return def;
}

// Focus starts on the period ending date, and OK, Cancel and Help are left out of the tab order.
// ZKQUINDLEPERIODS is listed because the period lookup reads it.
cmn::ProcedureSettings procedureSettings() {
  cmn::ProcedureSettings s;
  s.name = "GetReconciliationDate";
  s.kind = cmn::kCriteriaKind;
  s.firstField = kPeriodEnd;
  s.tabExclusions = {kOk, kCancel, kHelp};
  s.highlighter = false;
  s.helpButton = kHelp;
  s.helpFile = kHelpFile;
  s.files = {&glo::ZKQUINDLEPERIODS};
  return s;
}

// Ties the statement period entry and its "..." button to ZKQUINDLEPERIODS by key PKPERIOD on
// field Period; choosing a period runs procedure kSelectPeriod.
const rt::ui::FormLookup kPeriodRule{kPeriod,    kPeriodLookup, &glo::ZKQUINDLEPERIODS.Access,
                                     "PKPERIOD", "Period",      kSelectPeriod};

// A module variable bound to a control: each read and write goes through the module's lock.
template <typename Get, typename Set>
rt::ui::Binding moduleBinding(Get get, Set set) {
  // get and set are copied into the closures. set receives the module itself inside update, so it
  // changes the module in place.
  return {[get] { return reconModule().read(get); },
          [set](const rt::Value& v) { reconModule().update([&](ReconModule& m) { set(m, v); }); }};
}

rt::Date periodEnd() {
  return reconModule().read([](const ReconModule& m) { return m.PeriodEnd; });
}
// The answer is 'Y' only from OK; Cancel, and closing with no date, set 'N'.
void setAnswer(char answer) {
  reconModule().update([answer](ReconModule& m) { m.PeriodAnswer = answer; });
}

class PeriodDialog : public cmn::WindowProcedure {
 public:
  PeriodDialog() : WindowProcedure(quindleFrame(), procedureSettings()) {}

  Level Init() override {
    reconModule().update([](ReconModule& m) { m.InclPY = "Y"; });  // asked afresh every time
    return WindowProcedure::Init();
  }

  Level TakeAccepted() override {
    rt::ui::Window& w = win();
    switch (w.accepted()) {
      case kPeriodEnd:
        // An empty date is refused with a message, then replaced by today's date and selected
        // again. The entry therefore never stays at zero after this check.
        if (periodEnd() == 0) {
          rt::message("Period Ending Date Is Required.", "Invalid", rt::Icon::Exclamation);
          reconModule().update([](ReconModule& m) { m.PeriodEnd = rt::today(); });
          w.display(kPeriodEnd);
          w.select(kPeriodEnd);
          return Level::Notify;
        }
        // The year is filled in from the period end only while it is blank. For example, a period
        // end in 2024 gives "2024", while a year typed earlier is kept.
        reconModule().update([](ReconModule& m) {
          if (rt::clip(m.StatementYear).empty())
            m.StatementYear = std::to_string(rt::yearOf(m.PeriodEnd));
        });
        w.display(kYear);
        return Level::Benign;
      case kCalendar: {
        // A returned 0 means no date was chosen; the date then stays as it was, and Reset runs
        // only when a date was chosen.
        const rt::Date chosen = WQ::CalendarQuindle(periodEnd());
        if (chosen != 0) reconModule().update([chosen](ReconModule& m) { m.PeriodEnd = chosen; });
        w.select(kPeriodEnd);
        if (chosen != 0) Reset(true);
        return Level::Benign;
      }
      case kOk:
        // Update runs before the check, so the date tested is the one in the controls at the time
        // OK is pressed.
        Update();
        if (periodEnd() == 0) {
          rt::message("You Must Enter A Period Ending Date", "Warning", rt::Icon::Exclamation);
          w.select(kPeriodEnd);
          return Level::Benign;
        }
        // Only this path sets the outcome to done; Cancel and the close box leave the outcome as
        // it was.
        setAnswer('Y');
        setOutcome(cmn::WorkOutcome::done());
        PostClose();
        return Level::Benign;
      case kCancel:
        setAnswer('N');
        PostClose();
        return Level::Benign;
      case kPeriodLookup:
        rt::ui::pressLookupButton(*this, kPeriodRule);
        return Level::Benign;
      case kPeriod:
        // A typed period is checked against ZKQUINDLEPERIODS through the same lookup rule that the
        // button uses.
        return rt::ui::acceptLookup(*this, kPeriodRule);
      case kExplain:
        Update();
        // The explanation window runs on its own thread. If its outcome is failed, that becomes an
        // exception carrying the outcome's reason.
        rt::ui::START(
            [] {
              // A window that could not open fails the run that started it.
              if (const cmn::WorkOutcome o = ExplainPeriodReconciliation(); o.isFailed())
                throw std::runtime_error(o.why());
            },
            kExplanationStack);
        Reset(false);
        return Level::Benign;
      default:
        return WindowProcedure::TakeAccepted();
    }
  }

  Level TakeCloseEvent() override {
    // Closing with no period end counts as a cancel. Closing with a date leaves whatever answer
    // was set before.
    if (periodEnd() == 0) setAnswer('N');
    return WindowProcedure::TakeCloseEvent();
  }

 protected:
  const rt::ui::WindowDef& windowDef() const override { return periodDialogWindow(); }
  rt::ui::Bindings bindings() override {
    return {
        {"MOD:PeriodEnd",
         moduleBinding(
             [](const ReconModule& m) { return rt::Value(static_cast<int64_t>(m.PeriodEnd)); },
             [](ReconModule& m, const rt::Value& v) {
               // The date is stored as the integer the entry holds.
               m.PeriodEnd = static_cast<rt::Date>(v.toInt());
             })},
        {"MOD:InclPY", moduleBinding([](const ReconModule& m) { return rt::Value(m.InclPY); },
                                     [](ReconModule& m, const rt::Value& v) {
                                       // Each field keeps only as many characters as the module
                                       // stores: one for InclPY, two for the period, four for the
                                       // year. For example, a period typed as "123" is stored as
                                       // "12".
                                       m.InclPY = v.toString().substr(0, 1);
                                     })},
        {"MOD:StatementPeriod",
         moduleBinding([](const ReconModule& m) { return rt::Value(m.StatementPeriod); },
                       [](ReconModule& m, const rt::Value& v) {
                         m.StatementPeriod = v.toString().substr(0, 2);
                       })},
        {"MOD:StatementYear",
         moduleBinding([](const ReconModule& m) { return rt::Value(m.StatementYear); },
                       [](ReconModule& m, const rt::Value& v) {
                         m.StatementYear = v.toString().substr(0, 4);
                       })},
    };
  }
  // Any procedure number other than kSelectPeriod does nothing.
  void CallProcedure(int number) override {
    if (number == kSelectPeriod) BrowsePeriodsinQuindleForZKMod();
  }
};

}  // namespace

// The window's result goes to GLOBALRESPONSE. The outcome returned is done only if OK closed the
// window.
cmn::WorkOutcome GetReconciliationDate() {
  PeriodDialog procedure;
  glo::GLOBALRESPONSE = procedure.Run();
  return procedure.outcome();
}

}  // namespace quindle

// Registers GetReconciliationDate in quindleProcedures under GETRECONCILIATIONDATE, as a window
// procedure in the bank area.
QEV_EXPORT_PROCEDURE(quindle::quindleProcedures, GETRECONCILIATIONDATE, "GetReconciliationDate",
                     quindle::GetReconciliationDate, quindle::kBankArea, QEV_WINDOW,
                     "Check Reconciliation",
                     "Account Reconciliation or Account Reconciliation Using Cleared Dates, as "
                     "that window starts, before any account is chosen there");
