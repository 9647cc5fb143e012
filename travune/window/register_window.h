#pragma once
// CriteriaForCheckRegisterReportPAY: the check register window. It keeps the user's last choices
// per company, collects the report type, order, check status and type, ranges, CSV and e-mail
// options, checks them, reserves the PDF file, logs the run and runs the layout of the report type
// on its choices and an output plan (the PDF e-mailed when asked). It stays open after a run until
// the user closes it.
//
// The window works on its own copy of the module variables, bound to its controls, and hands it
// to the module before each run and when it closes.
// Thread-safety: one object per window, used only on the thread that opened it.

#include <optional>
#include <string>

#include "common/window/window_procedure.h"
#include "common/work_outcome.h"
#include "travune/layouts/register_choices.h"
#include "travune/layouts/register_result.h"
#include "travune/window/register_settings.h"

namespace travune {

// The first check that fails, in the window's order: its message and the field to focus.
struct RegisterInvalid {
  const char* message;
  int focus;
};
std::optional<RegisterInvalid> validateRegisterChoices(const RegisterChoices& m);

// The layout's run and PDF stem of the chosen report type.
struct RegisterReportChoice {
  RegisterRun run;
  const char* pdfStem;
};
RegisterReportChoice registerReportFor(const RegisterChoices& m);

class RegisterCriteriaWindow : public cmn::WindowProcedure {
 public:
  RegisterCriteriaWindow();

  rt::ui::Level TakeFieldEvent() override;
  rt::ui::Level TakeAccepted() override;
  rt::ui::Level Kill() override;

 protected:
  const rt::ui::WindowDef& windowDef() const override { return def_; }
  rt::ui::Bindings bindings() override;
  void InitResponses() override;
  void InitAfterPosition() override;
  void CallProcedure(int number) override;

 private:
  void applyReportType();
  void applyOrder();
  void applyCsv();
  void applyEmail();
  void applyDateExclusion(bool payEndChanged);
  void fillRangeEnds(int control);
  rt::ui::Level takeLookupEntry(int control);
  void takeLookupButton(int control);
  rt::ui::Level takeDateEntry(int control);
  void takeCalendarButton(int control);
  void takeRun(int button);
  void publish();

  rt::ui::WindowDef def_;
  RegisterChoices m_;
  std::optional<rt::WriteFolderSetting> csvWhere_;  // read with the settings as the window opens
  std::string printerName_;
};

cmn::WorkOutcome CriteriaForCheckRegisterReportPAY();

}  // namespace travune
