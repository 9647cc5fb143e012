#pragma once
// The form A statement layout for pre-printed paper with a remittance stub at its right-hand
// edge: the company block, statement date, customer code, address and page number in the page
// header, with the stub's date, code and name; item lines with a stub reference and amount; the
// message block; the amount due (also on the stub) and the four aging amounts at a fixed place.
// Measures in thousandths of an inch; the paper carries every caption, box and rule.
// Thread-safety: pure function, safe from any thread.

#include "runtime/report/report_layout.h"

namespace zorpel {

// The stub's copies of header and totals fields.
inline constexpr const char* kFormAStubDate = "MOD:StatementDate:2";
inline constexpr const char* kFormAStubCustCode = "ARCUS:CustCode:2";
inline constexpr const char* kFormAStubCustName = "ARCUS:CustName:2";
inline constexpr const char* kFormAStubDueTotal = "LOC:CUSTDUETOTAL:2";

// Item lines printed on one page of a form A statement.
inline constexpr int kFormALinesPerPage = 15;

rt::report::ReportLayout formALayout();

}  // namespace zorpel
