#pragma once
// The user-action row of a check register run: module "PA", action "PRINT CHK REGISTER", and
// "EMAIL TO <address>" when the PDF is to be e-mailed; written for every run when a user is
// signed in (QEVUSERS and QEVUSERACTIONS open on this thread). A row that cannot be written is
// told, naming the file, and the run goes on: a lost row never stops it.

#include <optional>
#include <string>

#include "common/work_outcome.h"
#include "travune/layouts/register_choices.h"

namespace travune {

std::string registerActionText(const RegisterChoices& m);
// Answers the outcome of a run that is not recorded when the row could not be written (told).
std::optional<cmn::WorkOutcome> writeRegisterUserAction(const RegisterChoices& m);

}  // namespace travune
