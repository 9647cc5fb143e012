/*
 * Shows a small waiting window with no close box, then hands the file to the compose launcher and
 * turns its result of 1 into true.
 */
#include "common/mail_file.h"

#include "common/mail_launcher.h"
#include "runtime/ui/window.h"
#include "runtime/ui/window_def.h"

namespace cmn {

namespace {

rt::ui::WindowDef preparingEmailWindowDef() {
  rt::ui::WindowDef d;
  d.title = "Preparing Email...Please be patient";
  d.w = 180;
  d.h = 30;
  d.closeBox = false;
  return d;
}

}  // namespace

bool MailFile(const MailTarget& target, const std::filesystem::path& file) {
  const rt::ui::WindowDef def = preparingEmailWindowDef();
  // A local, so the window stays for the whole hand-over, until MailFile returns.
  rt::ui::Window preparing(def);
  preparing.display();
  MailLaunchArguments arguments;
  arguments.to = target.address;
  arguments.subject = target.subject;
  arguments.body = target.body;
  arguments.attachments = file.string();
  arguments.zip = 0;
  return LaunchMailMessage(arguments) == 1;
}

}  // namespace cmn
