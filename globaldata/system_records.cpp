/*
 * Defines the one process-wide object of each suite-wide file declared in system_records.h.
 */
#include "globaldata/system_records.h"

namespace glo {

MULCOFile MULCO;
STATESFile STATES;
QEVUSERSFile QEVUSERS;
QEVUSERACTIONSFile QEVUSERACTIONS;
SMTPSETTINGSFile SMTPSETTINGS;

}  // namespace glo
