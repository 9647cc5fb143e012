#pragma once
// PrintBankASCIIFilePreviewReport and PrintCSVFilePreviewReport: the checks a bank file window
// would write, with their total, previewed before the file is written. The two reports differ
// only in title, account heading, which void checks they show and the PDF stem; both always
// preview (the previewer prints or creates the PDF copy).

#include <string>

#include "common/report/output_plan.h"
#include "common/work_outcome.h"
#include "quindle/bankfiles/bank_file_module.h"
#include "quindle/bankfiles/issued_check.h"
#include "runtime/report/report_layout.h"

namespace quindle {

enum class BankFileKind { Text, Csv };

// "REPORTS\CR\ASCIICHKFLE" or "REPORTS\CR\CSVCHKSFILE".
const char* bankFilePreviewPdfStem(BankFileKind kind);

struct BankFilePreviewChoices {
  BankFileKind kind = BankFileKind::Text;
  std::string account;                // the general-ledger cash account
  rt::Date dateFrom = 0, dateTo = 0;  // the text file's heading
  std::string bankAccount,
      routingNo;              // the CSV file's heading: of its direct-pay or deposit record
  bool includeVoids = false;  // void checks listed (the text file's choice; never in a CSV)
  IssuedChecks checks;        // as selected; listed by date and number
};

BankFilePreviewChoices previewChoices(const BankTextFileModule& module);
BankFilePreviewChoices previewChoices(const BankCsvFileModule& module);

// The report's layout under its title, and the controls its printer sets, resolved from it when
// it is built.
rt::report::ReportLayout bankFilePreviewLayout(const char* title);
struct BankFilePreviewControls {
  explicit BankFilePreviewControls(const rt::report::ReportLayout& layout);
  rt::report::ControlHandle company, description, heading1, heading2;
  rt::report::ControlHandle checkNumber, checkDate, checkPayee, checkAmount, total;
};

// Always previewed, whatever the plan's choice. items: the checks listed.
cmn::ReportResult runBankFilePreview(const BankFilePreviewChoices& choices, cmn::OutputPlan plan);

cmn::WorkOutcome PrintBankASCIIFilePreviewReport();
cmn::WorkOutcome PrintCSVFilePreviewReport();

}  // namespace quindle
