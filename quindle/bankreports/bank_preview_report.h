#pragma once
// PrintBankASCIIFilePreviewReport and PrintCSVFilePreviewReport: the checks a bank file window
// would write, with their total, previewed before the file is written. The two reports differ
// only in title, account heading, which void checks they show and the PDF stem; both read the
// calling window's module and always preview (the previewer prints or creates the PDF copy).

#include "common/report_run.h"

namespace quindle {

enum class BankFileKind { Text, Csv };

cmn::ReportRunOutcome runBankFilePreview(BankFileKind kind);

void PrintBankASCIIFilePreviewReport();
void PrintCSVFilePreviewReport();

}  // namespace quindle
