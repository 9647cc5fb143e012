#pragma once
// Puts the host's options into effect for a run: the data folder (GLO:DATADRV and the data
// layer), the installation folders the Windows-style names map to, the company, the signed-in
// user and a fixed "today". A data folder this user may not write is refused, naming it and why.
//
// Folder layout of a data folder DIR:
//   DIR/qevdata.sqlite   the data files
//   DIR/REPORTS/...      report criteria, PDF copies (the suite's own paths under the data folder)
//   DIR/PROGRAM/         the program folder: ".\zorpel.INI" and the other current-folder files,
//                        CSVCR.INI, CSVPA.INI
//   DIR/SETTINGS/        bare INI names: WIN.INI, RIROVEDU.INI, ZORIZIZ.INI, \DATADRV.INI
// Thread-safety: call on the main thread before any procedure runs.
#include "host/host_options.h"

namespace host {

void applySession(const HostOptions& options);

}  // namespace host
