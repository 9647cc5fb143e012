#pragma once
// The preliminary statement report layout: a columnar report with the run's choices in the page
// header and, per customer, a heading (code, contact, name and address, column captions), the
// item lines and a footing (total due, note lines, aging cells). Thousandths of an inch.
// Thread-safety: pure function, safe from any thread.

#include <array>

#include "runtime/report/report_layout.h"

namespace zorpel {

inline constexpr const char* kPrelimHeader = "pageHeader";
inline constexpr const char* kPrelimCustomerHeading = "customerHeading";
inline constexpr const char* kPrelimDetail = "detail";
inline constexpr const char* kPrelimCustomerFooting = "customerFooting";
inline constexpr std::array<const char*, 4> kPrelimAgingHeadings{
    "?AgingHeading1", "?AgingHeading2", "?AgingHeading3", "?AgingHeading4"};

rt::report::ReportLayout preliminaryStatementLayout();

// Every control the preliminary printer fills, resolved once from the built layout. Throws
// std::out_of_range naming the first control it lacks.
// Thread-safety: a value type.
struct PreliminaryStatementControls {
  static PreliminaryStatementControls resolve(const rt::report::ReportLayout& layout);

  using Handle = rt::report::ControlHandle;
  Handle companyName, reportOrder, cycle, custType, statementDate;  // page header
  Handle custCode, contact;                                         // heading
  std::array<Handle, 4> address;
  Handle invoice, transDate, typeLetter, reference, amount, balance;  // item line
  std::array<Handle, 2> message;                                      // footing
  Handle dueTotal;
  std::array<Handle, 4> agingHeadings, aging;
};

}  // namespace zorpel
