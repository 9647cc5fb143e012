#pragma once
// The combined check register run: the checks the window selected, sorted and printed to the
// previewer, the printer or its PDF file, with a CSV copy of the check lines when the plan names
// one and the PDF mailed when the plan says where. PrintCombinedCheckRegisterReport runs it on
// the module variables.

#include <string>

#include "common/report/output_plan.h"
#include "common/work_outcome.h"
#include "quindle/register/register_entry.h"

namespace quindle {

// The PDF files of the register: "REPORTS\CR\CRCOMBCKREG<date><n><company>.PDF".
inline constexpr const char* kRegisterPdfStem = "REPORTS\\CR\\CRCOMBCKREG";

struct CombinedRegisterChoices {
  RegisterCriteria criteria;
  RegisterEntries entries;  // as selected; the run sorts them into the criteria's order
};

// Where the register's PDF is mailed: "Check Register Report", "Check Register Report Attached".
cmn::MailTarget registerMail(const std::string& address);

// items: the check lines printed.
cmn::ReportResult runCombinedCheckRegister(const CombinedRegisterChoices& choices,
                                           cmn::OutputPlan plan);

cmn::WorkOutcome PrintCombinedCheckRegisterReport();

}  // namespace quindle
