#include "travune/layouts/register_email.h"

#include "common/mail_launcher.h"
#include "runtime/ui/window.h"
#include "travune/window/register_window_def.h"

namespace travune {

bool emailRegisterPdf(const std::string& address, const std::filesystem::path& pdf) {
  const rt::ui::WindowDef def = preparingEmailWindowDef();
  rt::ui::Window preparing(def);
  preparing.display();
  cmn::MailLaunchArguments arguments;
  arguments.to = address;
  arguments.subject = "Check Register Report";
  arguments.body = "Check Register Report Attached";
  arguments.attachments = pdf.string();
  arguments.zip = 0;
  return cmn::LaunchMailMessage(arguments) == 1;
}

}  // namespace travune
