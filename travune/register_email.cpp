/*
 * Shows a "preparing" window, then builds a message with a fixed subject and body, the clipped
 * address and the register PDF attached, and hands it to the mail client to compose. Returns false
 * after an error box if attaching throws or the client does not take the message, true otherwise.
 */
#include "travune/register_email.h"

#include "runtime/core/message_box.h"
#include "runtime/core/strings.h"
#include "runtime/mail/mail_client.h"
#include "runtime/ui/window.h"
#include "travune/register_window_def.h"

namespace travune {

bool emailRegisterPdf(const std::string& address, const std::filesystem::path& pdf) {
  const rt::ui::WindowDef def = preparingEmailWindowDef();
  rt::ui::Window preparing(def);
  preparing.display();
  rt::mail::MailMessage message;
  const std::string to = rt::clip(address);
  // A blank address leaves the message without a recipient; composing still goes ahead.
  if (!to.empty()) message.to.push_back(to);
  message.subject = "Check Register Report";
  message.body = "Check Register Report Attached";
  try {
    message.attachments.push_back(rt::mail::Attachment::fromFile(pdf));
  } catch (const std::exception& e) {
    rt::message(std::string("MAPI.SendMessage() failed:| Error (0) ") + e.what(), "Send Error...",
                rt::Icon::Exclamation, rt::Button::Ok);
    return false;
  }
  const rt::mail::MailOutcome outcome = rt::mail::mailClient()->compose(message);
  if (!outcome.handedOver) {
    rt::message("MAPI.SendMessage() failed:| Error (" + std::to_string(outcome.errorNumber) + ") " +
                    outcome.errorText,
                "Send Error...", rt::Icon::Exclamation, rt::Button::Ok);
    return false;
  }
  return true;
}

}  // namespace travune
