#pragma once
// CriteriaForEmailStatement ("A/R Email Statements"): collects the statement choices, the
// message text and how to send, and runs the statement e-mail run from its buttons: "P&review"
// (each statement in the previewer) and "P&DF and Email" (mail settings, confirmation, PDFs,
// sending, history, "Emailing Complete", or instead which rows could not be recorded and for
// which customers). "&Email Log" opens the history on a thread of its own.
// One such window is open at a time: another shows "Cannot Run More Than One Statement At A
// Time." and returns. The typed mail password (GLO:USERPASSWORD) is cleared when it closes. Under
// the password entry the window names the server, port and user the password goes to for the
// chosen SMTP settings, and says so when that is not the server this user last gave it to
// (passwordTargetNotice). An SMTP run sends to the settings as the window read them for that
// notice, and to nothing else (sendStatements).
// Thread-safety: runs on the caller's thread.

#include <string>

#include "common/work_outcome.h"
#include "zorpel/email/smtp_settings_row.h"
#include "zorpel/statements/criteria/statement_choices_window.h"

namespace zorpel {

cmn::WorkOutcome CriteriaForEmailStatement();

// The window's settings: section "AREMSTATE" of the report criteria file, the statement keys
// (CODE, DETAIL, TYPE, PER1 to PER4, ZERO, MIN, AMT) and BODY.
inline constexpr const char* kEmailSection = "AREMSTATE";
inline constexpr const char* kDefaultBody = "A PDF of your Statement is Attached";

class EmailCriteriaWindow : public StatementChoicesWindow {
 public:
  EmailCriteriaWindow();

  rt::ui::Level TakeAccepted() override;
  rt::ui::Level Kill() override;

 protected:
  const rt::ui::WindowDef& windowDef() const override;
  rt::ui::Bindings bindings() override;
  void InitAfterPosition() override;
  void CallProcedure(int number) override;

 private:
  rt::ui::Level takeSmtpEntry();
  rt::ui::Level chooseSmtpSettings();
  void takeSmtpButton();
  bool validate();
  void takePreview();
  void takeSend();
  bool mailSettingsReady();
  void publish();
  void showPasswordTarget();

  std::string body_;
  std::string passwordTarget_;  // LOC:PASSWORDTARGET: where the typed password goes
  SmtpSettingsRow namedSmtp_;   // the settings row that notice was made from
};

}  // namespace zorpel
