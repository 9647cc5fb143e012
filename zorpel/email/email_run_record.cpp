/*
 * Turns what a statement e-mail run could not record into text for the user. failure() gives a
 * one-line reason naming only the first failed file, with the history checked before the
 * user-action log. tellEmailRunUnrecorded shows one message naming each failed file and the
 * customers left unrecorded. listed joins names with ", ", so {"C100", "C400"} gives "C100, C400"
 * and an empty list gives "".
 */
#include "zorpel/email/email_run_record.h"

#include "globaldata/ar_records.h"
#include "globaldata/system_records.h"
#include "runtime/core/message_box.h"

namespace zorpel {

namespace {

std::string listed(const std::vector<std::string>& customers) {
  std::string out;
  for (const std::string& c : customers) out += (out.empty() ? "" : ", ") + c;
  return out;
}

}  // namespace

// When both writes failed, only the history failure is returned.
std::string EmailRunRecord::failure() const {
  if (!historyFailure.empty())
    return glo::AR45STATEEMAILHST.Access.file().name() +
           ": the e-mail history could not be written: " + historyFailure;
  if (!userActionFailure.empty())
    return glo::QEVUSERACTIONS.Access.file().name() +
           ": the row of the e-mail run could not be written: " + userActionFailure;
  return {};
}

void tellEmailRunUnrecorded(const EmailRunRecord& record) {
  // A complete record shows no message.
  if (record.complete()) return;
  std::string text;
  if (!record.historyFailure.empty()) {
    const std::string file = glo::AR45STATEEMAILHST.Access.file().name();
    text = "The e-mail history " + file + " could not be written: " + record.historyFailure + ".";
    // The customer lists are only told when the history write failed; with only a user-action
    // failure they add nothing to the message.
    if (!record.sentUnrecorded.empty())
      text +=
          " The statements e-mailed to " + listed(record.sentUnrecorded) + " went out unrecorded.";
    if (!record.attemptsUnrecorded.empty())
      text +=
          " The failed attempts for " + listed(record.attemptsUnrecorded) + " are not recorded.";
  }
  if (!record.userActionFailure.empty()) {
    const std::string file = glo::QEVUSERACTIONS.Access.file().name();
    // When both files failed, the user-action part starts on a new line of the same message.
    if (!text.empty()) text += "\n";
    text += "The user-action log " + file + " could not be written: " + record.userActionFailure +
            ". This e-mail run is not recorded in it.";
  }
  rt::message(text, "Emailing Not Recorded", rt::Icon::Hand, rt::Button::Ok);
}

}  // namespace zorpel
