/*
 * Fills the report display texts from one INI section, driven by a table that pairs each key name
 * with its default, its longest length and the member it sets. The file is read once; each key is
 * then looked up with its default and cut to its size, so every member is replaced on every load.
 */
#include "common/report/display_strings.h"

#include "runtime/core/ini_file.h"
#include "runtime/core/paths.h"
#include "runtime/core/strings.h"

namespace cmn {

namespace {
constexpr const char* kSection = "DISPLAY STRINGS 2.0";
// The file name is cut to its first 62 characters before it is resolved.
constexpr int kIniNameSize = 62;
using S = ReportDisplayStrings;
}  // namespace

// Most texts keep 63 characters; CancelPrvwPartialText keeps 127 and NoDfltPrtrText 254. The three
// null defaults come from the loader's arguments.
const ReportDisplayKey kReportDisplayKeys[kReportDisplayKeyCount] = {
    {"ProgWinTitlePrvw", "Generating Report", 63, &S::ProgWinTitlePrvw},
    {"ProgWinTitlePrnt", "Printing Report", 63, &S::ProgWinTitlePrnt},
    {"ProgWinPctText", "% Completed", 63, &S::ProgWinPctText},
    {"ProgWinRecText", "Records Read", 63, &S::ProgWinRecText},
    {"ProgWinUsrText", nullptr, 63, &S::ProgWinUsrText},
    {"PrinterDlgTitle", "Report Destination", 63, &S::PrinterDlgTitle},
    {"AskPrvwDialogTitle", nullptr, 63, &S::AskPrvwDialogTitle},
    {"AskPrvwDialogText", nullptr, 63, &S::AskPrvwDialogText},
    {"CancelAreYouSureTitle", "Question", 63, &S::CancelAreYouSureTitle},
    {"CancelAreYouSureText", "Are you sure you want to CANCEL this Report?", 63,
     &S::CancelAreYouSureText},
    {"CancelPrvwPartialTitle", "Question", 63, &S::CancelPrvwPartialTitle},
    {"CancelPrvwPartialText", "Report Cancellation Requested!||Preview Report generated so far?",
     127, &S::CancelPrvwPartialText},
    {"NoDfltPrtrTitle", "WARNING!", 63, &S::NoDfltPrtrTitle},
    {"NoDfltPrtrText",
     "Warning:  No DEFAULT Printer Driver Found!||Printing may not occur correctly (or at "
     "all)|without a Default "
     "printer assigned.||Use CONTROL PANEL (PRINTERS) to set a|printer as your Default.||Continue "
     "with report anyway?",
     254, &S::NoDfltPrtrText},
    {"NothingToPrvwTitle", "NOTE...", 63, &S::NothingToPrvwTitle},
    {"NothingToPrvwText", "Nothing to Preview.", 63, &S::NothingToPrvwText},
    {"NothingToPrntTitle", "NOTE...", 63, &S::NothingToPrntTitle},
    {"NothingToPrntText", "Nothing to Print.", 63, &S::NothingToPrntText},
    {"AsciiOutTitle", "Save to what Filename?", 63, &S::AsciiOutTitle},
    {"AsciiOutMasks", "Text|*.TXT|All Files|*.*", 63, &S::AsciiOutMasks},
    {"DynLblErrTitle", "Problem!", 63, &S::DynLblErrTitle},
    {"DynLblErrText1", "Sorry!||", 63, &S::DynLblErrText1},
    {"DynLblErrText2", "||Does not support paper type:", 63, &S::DynLblErrText2},
    {"ButtonYesNoCancel", "&Yes|&No|&Cancel", 63, &S::ButtonYesNoCancel},
    {"ButtonYesNo", "&Yes|&No", 63, &S::ButtonYesNo},
    {"ButtonYes", "&Yes", 63, &S::ButtonYes},
    {"ButtonYesNoIgnore", "&Yes|&No|&Ignore", 63, &S::ButtonYesNoIgnore},
    {"ButtonOk", "&Ok", 63, &S::ButtonOk},
};

void LoadReportDisplayStrings(ReportDisplayStrings& texts, std::string_view iniFile,
                              std::string_view userText, std::string_view previewTitle,
                              std::string_view previewText) {
  // Clipping turns a name of only spaces into an empty one, which then falls back to WIN.INI.
  std::string name = rt::clip(iniFile);
  if (name.empty()) name = "WIN.INI";
  const rt::IniContents ini =
      rt::IniFile(rt::Paths::resolve(rt::sub(name, 1, kIniNameSize))).read();
  for (const ReportDisplayKey& key : kReportDisplayKeys) {
    // A null default is matched by member; the final branch serves AskPrvwDialogText, which holds
    // only while these three keys are the table's only null defaults.
    std::string_view dflt = key.dflt                               ? std::string_view(key.dflt)
                            : key.member == &S::ProgWinUsrText     ? userText
                            : key.member == &S::AskPrvwDialogTitle ? previewTitle
                                                                   : previewText;
    // Defaults are cut as well; a 300-character NoDfltPrtrText entry keeps its first 254
    // characters.
    texts.*key.member = rt::sub(ini.get(kSection, key.name, dflt), 1, key.size);
  }
}

}  // namespace cmn
