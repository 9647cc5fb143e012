/*
 * Shows a confirmation window before statements are e-mailed and stores the answer in the shared
 * e-mail run state. confirmationLines reads a snapshot of the statement module and the SMTP flag
 * to build three lines. ConfirmationWindow keeps those lines and binds them to the three string
 * controls through the LOC:MESSAGELINE names that windowDef gives those controls. TakeAccepted
 * acts only on the OK and Cancel buttons, and EmailZorpelConfirmationsWindow runs the window and
 * returns its outcome.
 */
#include "zorpel/email/email_confirmation.h"

#include "common/window/window_procedure.h"
#include "globaldata/globals.h"
#include "runtime/core/strings.h"
#include "runtime/ui/control_def_builder.h"
#include "zorpel/email/email_run_state.h"
#include "zorpel/statements/forms/statement_d_email_module.h"
#include "zorpel/zorpel_frame.h"

namespace zorpel {

namespace {

using rt::ui::ControlType;
using namespace confirmation;

// A start that is empty after clipping means no range was chosen, so the end is not shown; start
// "A100" and end "A200" give "A100 through A200".
std::string rangeLine(const std::string& start, const std::string& end) {
  if (rt::clip(start).empty()) return "None.";
  return rt::clip(start) + " through " + rt::clip(end);
}

const rt::ui::WindowDef& windowDef() {
  // Built on the first call only; every later call returns the same definition.
  static const rt::ui::WindowDef def = [] {
    rt::ui::WindowDef d;
    d.title = "Email Statement Confirmation";
    d.w = 395;
    d.h = 165;
    d.icon = "TOLVEN9Q.ICO";
    // Each control goes through addControl and then gets its parent: 0 for the sheet and the two
    // buttons, kSheet for the tab, kTab for the prompts and texts on the tab page.
    auto add = [&d](int feq, ControlType type, std::string use, std::string text, int x, int y,
                    int w, int h, int parent) -> rt::ui::ControlDef& {
      rt::ui::ControlDef& c =
          rt::ui::addControl(d, feq, type, std::move(use), std::move(text), x, y, w, h);
      c.parent = parent;
      return c;
    };
    add(kSheet, ControlType::Sheet, "", "", 4, 4, 387, 130, 0);
    add(kTab, ControlType::Tab, "", "Confirm", 0, 0, 0, 0, kSheet);
    add(kHowPrompt, ControlType::Prompt, "", "MAPI vs SMTP", 14, 22, 200, 10, kTab);
    add(kHow, ControlType::String, "?LOC:MESSAGELINE1", "", 14, 33, 370, 10, kTab).picture =
        "@s100";
    add(kCodesPrompt, ControlType::Prompt, "", "Customer Code Range", 14, 50, 200, 10, kTab);
    add(kCodes, ControlType::String, "?LOC:MESSAGELINE2", "", 14, 61, 370, 10, kTab).picture =
        "@s100";
    add(kTypesPrompt, ControlType::Prompt, "", "Customer Type Range", 14, 78, 200, 10, kTab);
    add(kTypes, ControlType::String, "?LOC:MESSAGELINE3", "", 14, 89, 370, 10, kTab).picture =
        "@s100";
    add(kNote, ControlType::String, "",
        "Select the OK button to continue, or the Cancel button to return to the previous window.",
        14, 110, 370, 10, kTab);
    add(kOk, ControlType::Button, "", "&OK", 280, 142, 50, 16, 0);
    add(kCancel, ControlType::Button, "", "&Cancel", 336, 142, 50, 16, 0);
    return d;
  }();
  return def;
}

cmn::ProcedureSettings confirmationSettings() {
  cmn::ProcedureSettings s;
  s.name = "EmailZorpelConfirmationsWindow";
  s.kind = cmn::kCriteriaKind;
  // Focus starts on the OK button.
  s.firstField = kOk;
  s.navigator = false;  // built with the window, never switched on
  return s;
}

class ConfirmationWindow : public cmn::WindowProcedure {
 public:
  ConfirmationWindow()
      : WindowProcedure(zorpelFrame(), confirmationSettings()), lines_(confirmationLines()) {}

  rt::ui::Level TakeAccepted() override {
    // The base handling runs first and its level is returned unchanged for every control.
    const rt::ui::Level level = WindowProcedure::TakeAccepted();
    const int control = win().accepted();
    // Any other accepted control leaves the run's answer and the outcome untouched.
    if (control == kOk || control == kCancel) {
      const char answer = control == kOk ? 'Y' : 'N';
      emailRun().update([answer](EmailRunState& v) { v.Confirmation = answer; });
      // Only OK marks the outcome done; Cancel stores 'N' but leaves the outcome as it was.
      if (control == kOk) setOutcome(cmn::WorkOutcome::done());
      RESPONSE =
          control == kOk ? rt::ui::response::RequestCompleted : rt::ui::response::RequestCancelled;
      PostClose();
    }
    return level;
  }

 protected:
  const rt::ui::WindowDef& windowDef() const override { return zorpel::windowDef(); }
  rt::ui::Bindings bindings() override {
    return {{"LOC:MESSAGELINE1", rt::ui::bindString(lines_.how)},
            {"LOC:MESSAGELINE2", rt::ui::bindString(lines_.codes)},
            {"LOC:MESSAGELINE3", rt::ui::bindString(lines_.types)}};
  }

 private:
  ConfirmationLines lines_;
};

}  // namespace

ConfirmationLines confirmationLines() {
  // Works from a copy of the module's statement criteria rather than from the shared state.
  const StatementModule m = emailStatementModule().snapshot().statement;
  ConfirmationLines l;
  // Only an exact clipped "Y" shows SMTP; blank or any other value shows the MAPI line.
  l.how =
      glo::GLO_USESMTP.clipped() == "Y" ? "SMTP" : "MAPI. (Use MAPI if you have not setup SMTP.)";
  l.codes = rangeLine(m.StartCustCode, m.EndCustCode);
  l.types = rangeLine(m.StartCustType, m.EndCustType);
  return l;
}

cmn::WorkOutcome EmailZorpelConfirmationsWindow() {
  ConfirmationWindow window;
  // The window's response is also put in GLOBALRESPONSE for callers that read the global.
  glo::GLOBALRESPONSE = window.Run();
  return window.outcome();
}

}  // namespace zorpel

QEV_EXPORT_PROCEDURE(zorpel::zorpelProcedures, EMAILZORPELCONFIRMATIONSWINDOW,
                     "EmailZorpelConfirmationsWindow", zorpel::EmailZorpelConfirmationsWindow,
                     "Statement e-mail", QEV_WINDOW, "Email Statement Confirmation",
                     "PDF and Email in A/R Email Statements, to confirm the run chosen there");
