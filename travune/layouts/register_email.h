#pragma once
// Hands a register's PDF file to the mail launcher behind the "Preparing Email...Please be
// patient" window: to the address typed, subject "Check Register Report", body "Check Register
// Report Attached", the file as the one attachment, not zipped.
// Thread-safety: on the thread of the run that wrote the file.

#include <filesystem>
#include <string>

#include "common/report/output_plan.h"

namespace travune {

// Where a register's PDF goes when the user asked for it by e-mail.
cmn::MailTarget registerMailTarget(const std::string& address);

// False when the message was not handed over (the launcher has shown why).
bool emailRegisterPdf(const cmn::MailTarget& mail, const std::filesystem::path& pdf);

}  // namespace travune
