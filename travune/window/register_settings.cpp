/*
 * Reads and writes the check register window's kept choices. The report choices come from the
 * DURMASK section of the report settings file under the data folder, each key made per company by
 * companyKey. The CSV folder and name come from the PACSV section of a CSV settings file, whose
 * folder is picked from DATADRV.INI. readRegisterSettings fills a RegisterChoices and returns the
 * rt::WriteFolderSetting that saveRegisterSettings needs later, so a save must follow a read.
 * Single-letter choices are stored as one character, and a save tries both files even when the
 * first one fails.
 */
#include "travune/window/register_settings.h"

#include <algorithm>
#include <utility>

#include "common/company_key.h"
#include "common/settings_save.h"
#include "globaldata/globals.h"
#include "runtime/core/ini_file.h"
#include "runtime/core/paths.h"
#include "runtime/core/quoted_value.h"
#include "runtime/core/strings.h"

namespace travune {

namespace {

using cmn::companyKey;

constexpr const char* kSection = "DURMASK";
constexpr const char* kCsvSection = "PACSV";

// Turns a stored flag into one character: an empty value reads as 'N', and any other value keeps
// only its first character, so "Yes" becomes 'Y'.
char flag(const std::string& s) {
  return s.empty() ? 'N' : s.front();
}

}  // namespace

std::filesystem::path registerSettingsPath() {
  return rt::Paths::underData("REPORTS\\RPTINI\\PARPTS.INI");
}

namespace {

// The CSV settings file, and what was not used in finding it.
struct CsvSettingsFile {
  std::filesystem::path path;
  std::string notice;
};

// Decides which CSVPA.INI holds the CSV location. When it falls back from the setting it read, it
// returns a notice saying so; otherwise the notice is empty.
CsvSettingsFile csvSettingsFile() {
  // The program folder is named in the current folder's DATADRV.INI; without it, or when it names
  // a folder outside the data folder (whose settings may not decide where a run writes), the
  // program folder this machine was given.
  const std::filesystem::path drivesFile = rt::Paths::resolve(".\\DATADRV.INI");
  std::string program = rt::IniFile(drivesFile).read().get("QEVR8DRIVE", "PROGDRV", "");
  // Only the first 8 characters of PROGDRV are kept before clipping, so a longer folder name is
  // cut short rather than refused.
  program = rt::clip(program.substr(0, std::min<size_t>(program.size(), 8)));
  const std::filesystem::path given = rt::Paths::underProgram("CSVPA.INI");
  // A missing or blank PROGDRV gives no notice: the machine's own program folder is used quietly.
  if (program.empty()) return {given, {}};
  if (!rt::insideDataFolder(program))
    return {given, "The setting PROGDRV of " + drivesFile.string() + " names " +
                       rt::quotedValue(program) +
                       ", a folder outside the data folder: the CSV settings of " + given.string() +
                       " are used instead."};
  return {rt::Paths::resolve(program + "\\CSVPA.INI"), {}};
}

}  // namespace

std::filesystem::path registerCsvSettingsPath() {
  return csvSettingsFile().path;
}

// Every report choice has a default here, so a new company or a missing file still gives a
// complete set of choices.
rt::WriteFolderSetting readRegisterSettings(RegisterChoices& m) {
  const rt::IniContents ini = rt::IniFile(registerSettingsPath()).read();
  m.ReportType = ini.get(kSection, companyKey("TYPE"), "Detailed earnings & detailed deductions");
  m.ReportOrder = ini.get(kSection, companyKey("ORDER"), "Payroll ID");
  m.NoSubtotals = flag(ini.get(kSection, companyKey("SUBTOT"), "N"));
  m.PageBreak = flag(ini.get(kSection, companyKey("BREAK"), "N"));
  m.EmailAddress = ini.get(kSection, companyKey("EMAIL"), "");
  m.ChkOut = flag(ini.get(kSection, companyKey("CHKOUT"), "N"));
  m.ChkClear = flag(ini.get(kSection, companyKey("CHKCLEAR"), "N"));
  m.ChkVoid = flag(ini.get(kSection, companyKey("CHKVOID"), "N"));
  m.ChkComp = flag(ini.get(kSection, companyKey("CHKCOMP"), "N"));
  m.ChkMan = flag(ini.get(kSection, companyKey("CHKMAN"), "N"));
  m.ChkDirDep = flag(ini.get(kSection, companyKey("CHKDIRDEP"), "N"));

  // The CSV location is read through the same file choice that the save will use, and the notice
  // is kept inside the returned setting so that the window can show it later.
  CsvSettingsFile file = csvSettingsFile();
  rt::WriteFolderSetting csvWhere(std::move(file.path), kCsvSection, std::move(file.notice));
  // The folder and file-name keys are passed together with the data drive and a name built from
  // the current company code, which serve as what is offered when nothing is kept.
  const rt::WriteLocation csv = csvWhere.offered(
      {companyKey("CHKREGFOLDER"), companyKey("LOCATION")}, glo::GLO_DATADRV.clipped(),
      companyKey("CHKREGFILE"), "VELK" + glo::GLO_CURRENTCODE.clipped() + ".CSV");
  m.CsvFolder = csv.folder;
  m.FileForCsv = csv.name;
  return csvWhere;
}

// csvWhere must be the setting returned by readRegisterSettings for this window, so that the CSV
// values go back to the same file they came from.
bool saveRegisterSettings(const RegisterChoices& m, const rt::WriteFolderSetting& csvWhere) {
  // Text choices are clipped before they are written, and each one-character flag is written as a
  // one-letter string.
  bool ok =
      cmn::SaveSettings(registerSettingsPath(),
                        rt::IniChanges()
                            .set(kSection, companyKey("TYPE"), rt::clip(m.ReportType))
                            .set(kSection, companyKey("ORDER"), rt::clip(m.ReportOrder))
                            .set(kSection, companyKey("SUBTOT"), std::string(1, m.NoSubtotals))
                            .set(kSection, companyKey("BREAK"), std::string(1, m.PageBreak))
                            .set(kSection, companyKey("EMAIL"), rt::clip(m.EmailAddress))
                            .set(kSection, companyKey("CHKOUT"), std::string(1, m.ChkOut))
                            .set(kSection, companyKey("CHKCLEAR"), std::string(1, m.ChkClear))
                            .set(kSection, companyKey("CHKVOID"), std::string(1, m.ChkVoid))
                            .set(kSection, companyKey("CHKCOMP"), std::string(1, m.ChkComp))
                            .set(kSection, companyKey("CHKMAN"), std::string(1, m.ChkMan))
                            .set(kSection, companyKey("CHKDIRDEP"), std::string(1, m.ChkDirDep)));
  // The CSV save comes first in the expression, so it still runs when the report settings failed
  // to save; the result is false if either save failed.
  ok = cmn::SaveWriteLocation(csvWhere, companyKey("CHKREGFOLDER"), companyKey("CHKREGFILE"),
                              {m.CsvFolder, m.FileForCsv}) &&
       ok;
  return ok;
}

}  // namespace travune
