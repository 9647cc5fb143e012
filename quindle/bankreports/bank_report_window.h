#pragma once
// What the bank report windows (cleared transactions, previous reconciliation, items in transit)
// share: the window works on its own copy of its module variables, taken when it opens and
// published when a run starts and when it closes; a run's button becomes an output plan that owns
// its PDF name; a completed run closes the window.
// Thread-safety: one object per window, used on the thread that opened it.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/module_variables.h"
#include "common/report/output_plan.h"
#include "common/report/report_work_outcome.h"
#include "common/window/window_controls.h"
#include "common/window/window_procedure.h"
#include "globaldata/globals.h"
#include "quindle/bank_report_run.h"
#include "quindle/quindle_frame.h"
#include "runtime/core/clock.h"
#include "runtime/core/message_box.h"

namespace quindle {

// The controls the windows asking for an account and a period ending date open with, in this
// order; a window numbers its own controls on from kFirstOwnControl.
namespace accountdate {
enum : int {
  kSheet = 1,
  kTab,
  kAccountPrompt,
  kAccount,
  kAccountLookup,
  kDatePrompt,
  kDate,
  kDateLookup,
  kFirstOwnControl
};
}  // namespace accountdate

// The window's "&OK", "&Cancel" and "&Help" buttons, numbered ok, ok + 1 and ok + 2, 50 by 14
// at y, the first at x and each next one step further right.
inline void addOkCancelHelp(cmn::TabControls& add, int ok, int x, int step, int y) {
  int at = x;
  for (const char* text : {"&OK", "&Cancel", "&Help"}) {
    add(ok++, rt::ui::ControlType::Button, "", text, at, y, 50, 14, "", 0);
    at += step;
  }
}

// The settings of a bank report's criteria window: buttons keep their own keys.
inline cmn::ProcedureSettings bankReportSettings(std::string name, int firstField,
                                                 std::vector<int> buttons, int helpButton,
                                                 std::vector<glo::FileObject*> files) {
  cmn::ProcedureSettings s;
  s.name = std::move(name);
  s.kind = cmn::kCriteriaKind;
  s.firstField = firstField;
  s.tabExclusions = std::move(buttons);
  s.helpButton = helpButton;
  s.files = std::move(files);
  return s;
}

template <typename Module>
class BankReportWindow : public cmn::WindowProcedure {
 public:
  BankReportWindow(cmn::ProcedureSettings settings, rt::ui::WindowDef def, int cancelButton)
      : cmn::WindowProcedure(quindleFrame(), std::move(settings)),
        m_(moduleVariables<Module>().snapshot()),
        module_(moduleVariables<Module>()),
        def_(std::move(def)),
        cancelButton_(cancelButton) {}

 protected:
  const rt::ui::WindowDef& windowDef() const override { return def_; }
  void InitResponses() override { AddItem(cancelButton_, rt::ui::response::RequestCancelled); }

  rt::ui::Level Kill() override {
    if (hasWindow()) publish();
    return WindowProcedure::Kill();
  }

  void publish() { module_.assign(m_); }

  // The plan of a run's button, the PDF name under pdfStem reserved for Preview and PDF; the
  // window's variables are published with it. None when no PDF name could be had.
  std::optional<cmn::OutputPlan> planFor(cmn::OutputChoice choice, const char* pdfStem) {
    std::optional<cmn::OutputPlan> plan = cmn::OutputPlan::forChoice(choice, pdfStem);
    if (!plan) return std::nullopt;
    m_.PDFNAME.clear();
    publish();
    return plan;
  }

  // An entry's period ending date left blank: "Period Ending Date Is Required.", today put in its
  // place and the entry selected again; true then.
  bool refusedBlankPeriodEnd(rt::Date& date, int entry, rt::Icon icon) {
    if (date != 0) return false;
    rt::message("Period Ending Date Is Required.", "Invalid", icon);
    date = rt::today();
    win().display(entry);
    win().select(entry);
    return true;
  }

  // A run without a period ending date: "You Must Enter A Period Ending Date" and the entry
  // selected; false then.
  bool periodEndGiven(rt::Date date, int entry, rt::Icon icon) {
    if (date != 0) return true;
    rt::message("You Must Enter A Period Ending Date", "Warning", icon);
    win().select(entry);
    return false;
  }

  // Previews the report (run(choices, plan)) with a PDF name reserved under pdfStem for "Create
  // PDF on Exit", then closes the window; stays open when no name could be had or a read failed.
  template <typename Run>
  void previewAndClose(const char* pdfStem, Run run) {
    std::optional<cmn::OutputPlan> plan = planFor(cmn::OutputChoice::Preview, pdfStem);
    if (!plan) return;
    // A read that failed (and was told) refuses the run: the window stays, as after a refusal.
    const cmn::ReportResult result = run(m_.choices(), std::move(*plan));
    setOutcome(cmn::workOutcomeOf(result.outcome));
    if (result.outcome.readFailed) return;
    closeCompleted();
  }

  void closeCompleted() {
    RESPONSE = rt::ui::response::RequestCompleted;
    PostClose();
  }

  Module m_;

 private:
  cmn::ModuleVariables<Module>& module_;
  rt::ui::WindowDef def_;
  int cancelButton_;
};

// Opens a bank report window and answers GLOBALRESPONSE with how it closed; returns the window's
// outcome.
template <typename Window>
cmn::WorkOutcome runBankReportWindow() {
  Window window;
  glo::GLOBALRESPONSE = window.Run();
  return window.outcome();
}

}  // namespace quindle
