/*
 * Defines the four general-ledger objects; each constructor registers itself.
 */
#include "globaldata/gl_records.h"

namespace glo {

GL01File GL01;
GL23File GL23;
GL02File GL02;
GL13File GL13;

}  // namespace glo
