#include "zorpel/statements/criteria/criteria_adjustments.h"

#include "common/report/report_work_outcome.h"
#include "common/window/window_procedure.h"
#include "globaldata/globals.h"
#include "runtime/core/error_manager.h"
#include "runtime/ui/control_def_builder.h"
#include "zorpel/statements/criteria/criteria_reports.h"
#include "zorpel/statements/criteria/criteria_settings.h"
#include "zorpel/statements/criteria/criteria_validation.h"
#include "zorpel/statements/criteria/statement_choices_window.h"
#include "zorpel/statements/engine/statement_module.h"
#include "zorpel/zorpel_frame.h"

namespace zorpel {

namespace {

using rt::ui::ControlDef;
using rt::ui::ControlType;
using rt::ui::Level;
using namespace adjustments;

rt::ui::WindowDef adjustmentsWindow() {
  rt::ui::WindowDef d;
  d.title = "Make Adjustments to Form Printing";
  d.w = 235;
  d.h = 122;
  d.icon = "TOLVEN9Q.ICO";
  d.help = "Form Printing Adjustment";
  auto add = [&](int feq, ControlType type, std::string use, std::string text, int x, int y,
                 int w) -> ControlDef& {
    return rt::ui::addControl(d, feq, type, std::move(use), std::move(text), x, y, w,
                              type == ControlType::Button ? 14 : 10);
  };
  add(kLeftPrompt, ControlType::Prompt, "", "Number Of Characters to the Left or Right:", 8, 10,
      150);
  add(kLeft, ControlType::Spin, "?MOD:ColLeft", "", 170, 10, 40);
  add(kUpPrompt, ControlType::Prompt, "", "Number of Half Lines Up or Down:", 8, 28, 150);
  add(kUp, ControlType::Spin, "?MOD:LineUp", "", 170, 28, 40);
  // Set after both are added: a reference into the control list dies when the list grows.
  for (ControlDef& spin : d.controls) {
    if (spin.feq != kLeft && spin.feq != kUp) continue;
    spin.picture = "@n-3";
    spin.rangeLow = -kOffsetLimit;
    spin.rangeHigh = kOffsetLimit;
    spin.step = 1;
  }
  add(kNegativeNote, ControlType::String, "", "Negative Numbers = Left/Up", 8, 50, 150);
  add(kPositiveNote, ControlType::String, "", "Positive Numbers = Right/Down", 8, 62, 150);
  add(kPrintStatements, ControlType::Button, "", "&Prt Statemnt", 8, 96, 60);
  add(kPrintMask, ControlType::Button, "", "Print &Mask", 88, 96, 60);
  add(kCancel, ControlType::Button, "", "&Cancel", 168, 96, 60);
  return d;
}

cmn::ProcedureSettings adjustmentSettings() {
  cmn::ProcedureSettings s;
  s.name = "CriteriaForStatementAdjustments";
  s.kind = cmn::kCriteriaKind;
  s.firstField = kLeft;
  s.navigator = false;  // built with the window, never switched on
  return s;
}

class AdjustmentsWindow : public cmn::WindowProcedure {
 public:
  AdjustmentsWindow()
      : cmn::WindowProcedure(zorpelFrame(), adjustmentSettings()), def_(adjustmentsWindow()) {}

  Level TakeAccepted() override {
    Level level = WindowProcedure::TakeAccepted();
    switch (win().accepted()) {
      case kLeft:
      case kUp:
        takeOffsets();
        break;
      case kPrintStatements:
        printStatements();
        break;
      case kPrintMask: {
        takeOffsets();
        publishOffsets();
        CriteriaReportRequest mask;
        mask.report = CriteriaReport::StatementCMask;
        mask.choices = statementModule().snapshot();
        runCriteriaReport(std::move(mask));
        break;
      }
      default:
        break;
    }
    return level;
  }

 protected:
  const rt::ui::WindowDef& windowDef() const override { return def_; }
  rt::ui::Bindings bindings() override {
    return {{"MOD:ColLeft", rt::ui::bindInt(left_)}, {"MOD:LineUp", rt::ui::bindInt(up_)}};
  }
  void InitResponses() override { AddItem(kCancel, rt::ui::response::RequestCancelled); }
  void InitAfterOpen() override {
    short left = 0, up = 0;
    readOffsets(left, up);
    left_ = left;
    up_ = up;
    publishOffsets();
    win().display();
  }

 private:
  // The offsets as typed. The spin boxes refuse a number beyond their range: a shift beyond it
  // would move the printout off the pre-printed form.
  void takeOffsets() {
    Update();
    win().display();
  }

  void publishOffsets() {
    statementModule().update([this](StatementModule& v) {
      v.ColLeft = static_cast<short>(left_);
      v.LineUp = static_cast<short>(up_);
    });
  }

  // Form C runs with the criteria the statement window holds. Criteria that window would refuse
  // (no statement date, dates out of order, bad aging periods) are refused here too, with the
  // same message, so that a run never writes a wrong last statement date; and a range given by
  // its start alone runs from the start to the same value, as after the window's own check.
  void printStatements() {
    takeOffsets();
    StatementModule checked = statementModule().snapshot();
    if (auto failure = validateCriteria(checked, CriteriaKind::Statement)) {
      rt::ErrorClass messages;
      messages.AddErrors(criteriaErrorBlock());
      messages.SetField(failure->field);
      messages.Throw(failure->id);
      return;
    }
    statementModule().update([&checked](StatementModule& v) {
      for (auto end : {&StatementModule::EndBillingCycle, &StatementModule::EndCustType,
                       &StatementModule::EndCustCode, &StatementModule::EndCustName,
                       &StatementModule::EndSortName, &StatementModule::EndZipCode})
        v.*end = checked.*end;
      v.PreviewFlag = 0;
    });
    publishOffsets();
    const StatementModule choices = statementModule().snapshot();
    setOutcome(cmn::workOutcomeOf(
        runCriteriaReport({CriteriaReport::StatementC, choices,
                           statementPlanFromModule(StatementReport::FormC, choices)})
            .outcome));
    saveOffsets(static_cast<short>(left_), static_cast<short>(up_));
    RESPONSE = rt::ui::response::RequestCompleted;
    PostClose();
  }

  rt::ui::WindowDef def_;
  int left_ = 0;
  int up_ = 0;
};

}  // namespace

cmn::WorkOutcome CriteriaForStatementAdjustments() {
  AdjustmentsWindow window;
  glo::GLOBALRESPONSE = window.Run();
  return window.outcome();
}

}  // namespace zorpel

QEV_EXPORT_PROCEDURE(zorpel::zorpelProcedures, CRITERIAFORSTATEMENTADJUSTMENTS,
                     "CriteriaForStatementAdjustments", zorpel::CriteriaForStatementAdjustments,
                     "Statements", QEV_WINDOW, "Make Adjustments to Form Printing");
