#pragma once

#include <string>
#include <string_view>

#include "common/common_export.h"

namespace cmn {

// The texts of the report progress window, its cancel questions and the nothing-to-show notices.
// Each member carries the name of its key in section "DISPLAY STRINGS 2.0". In message texts "|"
// starts a new line; in the Button* lists "|" separates the captions and '&' marks the access key.
// Every library holds its own instance.
// Thread-safety: a plain value; the library that owns it serialises loading and reading.
struct ReportDisplayStrings {
  std::string ProgWinTitlePrvw, ProgWinTitlePrnt, ProgWinPctText, ProgWinRecText, ProgWinUsrText,
      PrinterDlgTitle, AskPrvwDialogTitle, AskPrvwDialogText, CancelAreYouSureTitle,
      CancelAreYouSureText, CancelPrvwPartialTitle, CancelPrvwPartialText, NoDfltPrtrTitle,
      NoDfltPrtrText, NothingToPrvwTitle, NothingToPrvwText, NothingToPrntTitle, NothingToPrntText,
      AsciiOutTitle, AsciiOutMasks, DynLblErrTitle, DynLblErrText1, DynLblErrText2,
      ButtonYesNoCancel, ButtonYesNo, ButtonYes, ButtonYesNoIgnore, ButtonOk;
};

// One key of the section: its name, its built-in default (nullptr for the three keys whose default
// is an argument of the loader), the longest text kept in characters, and its member.
struct ReportDisplayKey {
  const char* name;
  const char* dflt;
  int size;
  std::string ReportDisplayStrings::*member;
};
inline constexpr int kReportDisplayKeyCount = 28;
// The 28 keys in the order they are read.
extern CMN_API const ReportDisplayKey kReportDisplayKeys[kReportDisplayKeyCount];

// Fills texts from section "DISPLAY STRINGS 2.0" of iniFile (clipped; "WIN.INI" when blank; cut to
// 62 characters; a bare name is found through rt::Paths::resolve), each key with its default when
// the file, section or key is missing, and each cut to its size. userText, previewTitle and
// previewText are the defaults of ProgWinUsrText, AskPrvwDialogTitle and AskPrvwDialogText. Never
// writes the file.
CMN_API void LoadReportDisplayStrings(ReportDisplayStrings& texts, std::string_view iniFile,
                                      std::string_view userText, std::string_view previewTitle,
                                      std::string_view previewText);

}  // namespace cmn
