// JumpStartMAPIInsertMessageWithClientInterfaceVorlind: the shared mail launcher under this
// library's name.
#include "common/mail_launcher.h"
#include "travune/travune_library.h"

// Exports the shared mail launcher under this library's entry name; the entry below lists it under
// Payroll as a process.
QEV_EXPORT_MAIL_LAUNCHER(JUMPSTARTMAPIINSERTMESSAGEWITHCLIENTINTERFACEVORLIND)

QEV_LIST_PROCEDURE(travune::travuneProcedures, JUMPSTARTMAPIINSERTMESSAGEWITHCLIENTINTERFACEVORLIND,
                   "JumpStartMAPIInsertMessageWithClientInterfaceVorlind", "Payroll", QEV_PROCESS,
                   "Compose an e-mail with a file attached");
