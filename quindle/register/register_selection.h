#pragma once
// Fills the combined check register from the payables and payroll check histories: each source
// is read through the key of the chosen order, limited only by that order's range, and a check
// is taken when it was drawn on the chosen account and passes the status and type boxes.
// Thread-safety: reads the calling thread's record buffers (the files must be open).

#include "quindle/register/register_entry.h"

namespace quindle {

RegisterEntries selectRegisterEntries(const RegisterCriteria& criteria);

// The stored letters as the register shows them.
char payablesRegisterType(char storedType);      // 'C' for "C"/"N", 'P' for "P", else 'M'
char payablesRegisterStatus(char storedStatus);  // 'V' for "V"/"H", 'O' for blank, else as stored

// Sorts the register for printing: by payee code then number, by number, or by date then number.
void sortRegister(RegisterEntries& entries, RegisterOrder order);

}  // namespace quindle
