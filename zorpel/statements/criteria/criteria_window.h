#pragma once
// The statement criteria window procedure, shared by the statement window (CriteriaForStatement)
// and the preliminary statement window (CriteriaForPreliminaryStatement): it fills the statement
// module's variables from the company record, its INI section and the user's entries, looks
// ranges up in their select lists, checks the choices and runs the report, then saves the
// choices (and, for statements, the company's last statement date).
//
// The window works on its own copy of the module variables, bound to its controls, and hands
// the copy back to the module before each run and when it closes. The one-window-at-a-time
// running flag is claimed by the caller (criteria_statement.cpp) before this object exists.
// Thread-safety: one object per window, used only on the thread that opened it.

#include <string>

#include "zorpel/statements/criteria/criteria_controls.h"
#include "zorpel/statements/criteria/statement_choices_window.h"
#include "zorpel/statements/engine/statement_module.h"
#include "zorpel/statements/forms/statement_reports.h"

namespace zorpel {

class StatementCriteriaWindow : public StatementChoicesWindow {
 public:
  explicit StatementCriteriaWindow(CriteriaKind kind);

  rt::ui::Level TakeAccepted() override;
  rt::ui::Level Kill() override;

 protected:
  const rt::ui::WindowDef& windowDef() const override { return def_; }
  rt::ui::Bindings bindings() override;
  void InitResponses() override;
  void InitAfterPosition() override;
  void CallProcedure(int number) override;

 private:
  bool statement() const { return kind_ == CriteriaKind::Statement; }
  void setRangeGroups();
  void takeCheckBoxes(int control);
  void takeRun(int button);
  void takeAlign();
  void afterRun(const StatementReportResult& result);
  // The window's copy back into the module (the alignment offsets stay);
  // returns the choices as published, which the window's reports run on.
  StatementModule publish();

  CriteriaKind kind_;
  rt::ui::WindowDef def_;
  bool companyRead_ = false;
  std::string companyMessage_;  // the company record's statement message, clipped
  std::string printerName_;
};

}  // namespace zorpel
