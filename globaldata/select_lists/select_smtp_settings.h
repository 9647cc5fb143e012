#pragma once
// The select list of named SMTP settings rows (SMTPSETTINGS by SMTP:PKSMTPNAME), standing in for
// the sibling library's list that the statement e-mail window's lookup opens. It reads
// GLOBALREQUEST, leaves GLOBALRESPONSE, and on a pick leaves the row in the file's record buffer
// (see select_list.h).
// Thread-safety: runs on the calling thread with that thread's record buffers.

#include "globaldata/select_lists/select_lists_export.h"

namespace glo {

GLO_SELECT_API void BROWSESMTP01SETTINGS();

}  // namespace glo
