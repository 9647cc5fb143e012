#pragma once
// The records a statement run reads (company, customer, open item) and the detail line it
// queues, as plain values detached from the data files.
// Thread-safety: value types; distinct objects may be used from any thread.

#include <string>

#include "runtime/core/date_time.h"
#include "runtime/core/decimal.h"

namespace zorpel {

// The receivables company record fields the statements use.
struct StatementCompany {
  char StatementForm = 'A';     // 'A' to 'D'
  char PrintCompanyFlag = 'N';  // print name and address on statements
  char PrintContactFlag = 'N';  // print the customer's contact
  rt::Date LastStatementDate = 0;
  std::string CompanyName, Address1, Address2, City, State, Zip;
  std::string Phone, Fax, Website;
};

// A customer as a statement needs it.
struct StatementCustomer {
  std::string CustCode, CustName, SortName;
  std::string BillAddress1, BillAddress2, BillCity, BillState, BillZip;
  std::string Contact;
  std::string BillingCycle, CustomerType;
  char BillMethod = 'O';  // 'O' open item, 'B' balance forward, anything else neither
  std::string StatementNote1, StatementNote2;
};

// One open receivable item.
struct OpenItem {
  std::string CustCode;
  std::string Invoice;  // STRING(8)
  char Type = '1';      // type digit
  rt::Date TransDate = 0;
  std::string Reference;  // STRING(20)
  rt::Decimal Amount;     // 2 places
};

// One queued detail line of a customer's statement.
struct StatementLine {
  std::string Invoice;
  rt::Date TransDate = 0;
  char Type = ' ';
  std::string Reference;
  rt::Decimal TransactionAmount;
  // Invoice order: the invoice's balance on its last line only; date order: running balance.
  rt::Decimal InvoiceBalance;
  char InvoiceLastLineFlag = 'N';
};

}  // namespace zorpel
