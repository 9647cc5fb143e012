/*
 * Builds the fixed mail target for a register PDF, and sends the file through the mail launcher
 * while a small notice window without a close box stays up.
 */
#include "travune/layouts/register_email.h"

#include "common/mail_launcher.h"
#include "runtime/ui/window.h"
#include "runtime/ui/window_def.h"

namespace travune {

namespace {

// The window shown while the mail launcher runs.
rt::ui::WindowDef preparingEmailWindowDef() {
  rt::ui::WindowDef d;
  d.title = "Preparing Email...Please be patient";
  d.w = 180;
  d.h = 30;
  d.closeBox = false;
  return d;
}

}  // namespace

cmn::MailTarget registerMailTarget(const std::string& address) {
  return {.address = address,
          .subject = "Check Register Report",
          .body = "Check Register Report Attached"};
}

bool emailRegisterPdf(const cmn::MailTarget& mail, const std::filesystem::path& pdf) {
  const rt::ui::WindowDef def = preparingEmailWindowDef();
  // The window lives until the function returns, so it stays shown for the whole launcher call.
  rt::ui::Window preparing(def);
  preparing.display();
  cmn::MailLaunchArguments arguments;
  arguments.to = mail.address;
  arguments.subject = mail.subject;
  arguments.body = mail.body;
  arguments.attachments = pdf.string();
  arguments.zip = 0;
  // Only a launcher result of 1 counts as handed over; any other value gives false.
  return cmn::LaunchMailMessage(arguments) == 1;
}

}  // namespace travune
