#pragma once
// The company heading and customer address lines that every statement form prints the same
// way: the company block when the company asks for it, and the customer's address with the
// city line moved up when the second address line is blank.
// Thread-safety: pure functions and value types, safe from any thread.

#include <string>

#include "zorpel/statements/engine/statement_records.h"

namespace zorpel {

struct CompanyHeading {
  std::string coName;        // STRING(40)
  std::string coAddr1;       // STRING(30)
  std::string coAddr2;       // line 2, or the city line when line 2 is blank
  std::string cityStateZip;  // the city line, or blank when it moved up
  std::string phones;        // "Phone: (555)123-4567  FAX: (555)765-4321"
  std::string website;       // "Website: ..."
};
// All blank unless the company's print-company flag is 'Y'.
CompanyHeading companyHeading(const StatementCompany& company);

struct CustomerAddress {
  std::string contact;    // blank unless the company's contact flag is 'Y'
  std::string bill2;      // second address line, or the city line when it is blank
  std::string cityState;  // the city line, or blank when it moved up
};
CustomerAddress customerAddress(const StatementCustomer& customer, const StatementCompany& company);

}  // namespace zorpel
