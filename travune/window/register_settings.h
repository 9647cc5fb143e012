#pragma once
// The check register window's settings: the report choices kept per company in section DURMASK
// of "REPORTS\RPTINI\PARPTS.INI" under the data folder, and the CSV folder and file name kept
// per company in section PACSV of "CSVPA.INI" in the program folder. Every key carries the
// company code when one is set (TYPE01). Each call reads each file once, or rewrites it.

#include <filesystem>
#include <string>

#include "runtime/core/outside_name.h"
#include "travune/layouts/register_choices.h"

namespace travune {

std::filesystem::path registerSettingsPath();
std::filesystem::path registerCsvSettingsPath();

// The kept choices (report type, order, subtotals, page breaks, e-mail address, the six check
// boxes) and the CSV folder and file, with their defaults. Returns where the CSV settings are
// kept: in "CSVPA.INI" of the program folder DATADRV.INI names, or in the user's own file of that
// name for a folder outside the data folder (rt::WriteFolderSetting, holding the notice of a
// setting it did not use); DATADRV.INI is read once for both.
rt::WriteFolderSetting readRegisterSettings(RegisterChoices& m);
// Writes them back after a run (cmn::SaveSettings: a save that fails says so); false when a file
// could not be written.
bool saveRegisterSettings(const RegisterChoices& m, const rt::WriteFolderSetting& csvWhere);

}  // namespace travune
