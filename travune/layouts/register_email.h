#pragma once
// Hands a register's PDF file to the mail launcher behind the "Preparing Email...Please be
// patient" window: to the address typed, subject "Check Register Report", body "Check Register
// Report Attached", the file as the one attachment, not zipped.

#include <filesystem>
#include <string>

namespace travune {

// False when the message was not handed over (the launcher has shown why).
bool emailRegisterPdf(const std::string& address, const std::filesystem::path& pdf);

}  // namespace travune
