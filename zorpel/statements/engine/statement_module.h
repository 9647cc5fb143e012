#pragma once
// The statement module's variables: the choices the statement criteria windows hand to the
// statement reports. One set per loaded library, shared by all threads, kept while the library
// is loaded and never stored.

#include <string>

#include "common/module_variables.h"
#include "runtime/core/date_time.h"
#include "runtime/core/decimal.h"

namespace zorpel {

// Plain copy of the module variables (names as the windows and reports know them).
// Thread-safety: a value type; share it only through statementModule().
struct StatementModule {
  char ReportOrderCode = 'C';  // C code, S sort name, N name, Z billing zip
  char DetailOrderCode = 'I';  // I by invoice, D by date
  rt::Date StatementDate = 0;
  rt::Date LastStatementDate = 0;
  int AgingPeriod1 = 30;  // days, strictly ascending
  int AgingPeriod2 = 60;
  int AgingPeriod3 = 90;
  int AgingPeriod4 = 120;
  std::string StartBillingCycle, EndBillingCycle;  // STRING(2)
  std::string StartCustType, EndCustType;          // STRING(4)
  char ZeroBalanceFlag = 'N';
  char MinBalanceFlag = 'N';
  rt::Decimal MinBalanceAmount;            // 2 places
  std::string StartCustCode, EndCustCode;  // STRING(9)
  std::string StartSortName, EndSortName;  // STRING(30)
  std::string StartZipCode, EndZipCode;    // STRING(10)
  std::string Message;                     // STRING(60)
  char OICust = 'N';
  char BFCust = 'N';
  std::string StartCustName, EndCustName;  // STRING(30)
  std::string ApqType =
      "All";              // which statements to include: "All", "Aging Period n", "30 Days"...
  short PreviewFlag = 0;  // 1 preview, 0 print (or PDF)
  char PDFFlag = 'N';
  std::string PDFFileName;  // STRING(60)
  std::string ImageName;    // STRING(24)
  short ColLeft = 0;        // form C alignment, characters
  short LineUp = 0;         // form C alignment, half lines
};

// The statement module of this library: one set per loaded library, guarded; windows assign or
// update it, reports run on a snapshot. Its running flag lets one statement window run at a time.
cmn::ModuleVariables<StatementModule>& statementModule();

}  // namespace zorpel
