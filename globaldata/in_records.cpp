/*
 * Defines the process-wide inventory file objects declared in in_records.h.
 */
#include "globaldata/in_records.h"

namespace glo {

IN03LOCATIONFile IN03LOCATION;
IN05CLASSFile IN05CLASS;

}  // namespace glo
