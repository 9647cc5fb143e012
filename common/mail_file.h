#pragma once
// Hands one written file (a report's PDF, a bank file) to the mail launcher while the window
// "Preparing Email...Please be patient" is shown: to the target's address, with its subject and
// body, the file as the one attachment, not zipped. The way a report's output (MailOutput) and the
// bank file window mail what they wrote; the statement e-mail run sends its statements its own
// way, by SMTP or through the mail launcher without a compose window (zorpel/email).
// Thread-safety: on the caller's thread; the window belongs to that thread.

#include <filesystem>
#include <string>

#include "common/common_export.h"

namespace cmn {

// Where a written file is sent.
struct MailTarget {
  std::string address;
  std::string subject;
  std::string body;
};

// True when the mail program took the message; false when it did not (the launcher has told the
// user why).
CMN_API bool MailFile(const MailTarget& target, const std::filesystem::path& file);

}  // namespace cmn
