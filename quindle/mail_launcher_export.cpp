// The mail launcher as QUINDLE exports it (the bank-file and check-register windows mail through
// it).
#include "common/mail_launcher.h"
#include "common/procedure_table.h"
#include "quindle/quindle_frame.h"

QEV_EXPORT_MAIL_LAUNCHER(JUMPSTARTMAPIINSERTMESSAGEWITHCLIENTINTERFACEQUINDLE)

QEV_LIST_PROCEDURE(quindle::quindleProcedures, JUMPSTARTMAPIINSERTMESSAGEWITHCLIENTINTERFACEQUINDLE,
                   "JumpStartMAPIInsertMessageWithClientInterfaceQuindle", quindle::kBankArea,
                   QEV_PROCESS, "Compose an e-mail with a file attached");
