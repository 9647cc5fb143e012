#pragma once
// The user-action row of a check register run: module "PA", action "PRINT CHK REGISTER", and
// "EMAIL TO <address>" when the PDF is to be e-mailed; written for every run when a user is
// signed in (QEVUSERS and QEVUSERACTIONS open on this thread). A lost row never stops the run.

#include <string>

#include "travune/layouts/register_choices.h"

namespace travune {

std::string registerActionText(const RegisterChoices& m);
void writeRegisterUserAction(const RegisterChoices& m);

}  // namespace travune
