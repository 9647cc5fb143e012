#pragma once
// The check register module's variables: the choices the check register window hands to the six
// register reports, and the run flags of the exported report procedures. One set per loaded
// library, shared by all threads, never stored as such (the window keeps some in its settings).

#include <cstdint>
#include <string>

#include "common/module_variables.h"
#include "runtime/core/date_time.h"

namespace travune {

// The report orders of the register, in the window's list order.
enum class RegisterOrder {
  PayrollId,
  EmployeeId,
  LastName,
  CheckNumber,
  DeptCheck,
  DeptLastName,
  IssueDate
};

// Plain copy of the module variables (names as the window and the reports know them).
// Thread-safety: a value type; share it only through registerModule().
struct RegisterChoices {
  std::string ReportType = "Detailed earnings & detailed deductions";  // STRING(40)
  std::string ReportOrder = "Payroll ID";                              // STRING(20)
  char ChkOut = 'N', ChkClear = 'N', ChkVoid = 'N';                    // check statuses printed
  char ChkComp = 'N', ChkMan = 'N', ChkDirDep = 'N';                   // check types printed
  std::string PayFrom, PayTo;                                          // STRING(3)
  std::string DeptFrom, DeptTo;                                        // STRING(4)
  std::string EmployeeFrom, EmployeeTo;                                // STRING(9)
  std::string LastNameFrom, LastNameTo;  // the last name's full width (26)
  uint32_t CheckFrom = 0, CheckTo = 0;
  std::string CashAccount;  // STRING(15)
  rt::Date PayEndFrom = 0, PayEndTo = 0;
  rt::Date IssueDateFrom = 0, IssueDateTo = 0;
  std::string State;  // STRING(2)
  char NoSubtotals = 'N';
  char PageBreak = 'N';
  int CsvFile = 0;         // 1: write the CSV file
  std::string CsvFolder;   // STRING(80)
  std::string FileForCsv;  // STRING(20)
  char SsPc = 'N';         // Social Security percent (summary earnings & detailed deductions)
  char InclRates = 'N';    // earnings rates (detailed earnings & detailed deductions)
  char EmailPdf = 'N';
  std::string EmailAddress;  // STRING(100)
  std::string CsvPath;       // folder + "\" + file name, set when a run starts
  // The run flags an exported report procedure reads into its output plan (the window builds its
  // plan itself): the PDF file to write (a full path; empty: the next free name when the run
  // starts), PDF or preview, and back from the run whether the previewer created the PDF for an
  // e-mail still to be sent.
  std::string PdfName;
  char PdfFlag = 'N';   // 'Y' for a PDF run
  int PreviewFlag = 0;  // 1 for a preview run
  int PdfOnExit = 0;

  RegisterOrder order() const;
};

// The order named by a report order text; Payroll ID for a text the list does not hold.
RegisterOrder registerOrder(const std::string& text);

// The register module of this library: the window assigns or updates it; the exported report
// procedures take a snapshot when they start (the window hands its own copy to the run).
cmn::ModuleVariables<RegisterChoices>& registerModule();

}  // namespace travune
