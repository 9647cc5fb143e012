/*
 * Tests the heading builders on a fixed sample company. Each case varies the phone, fax and second
 * address line, and checks the fitted, clipped output.
 */
#include "zorpel/statements/engine/statement_headings.h"

#include <gtest/gtest.h>

namespace zorpel {
namespace {

StatementCompany company() {
  StatementCompany c;
  c.PrintCompanyFlag = 'Y';
  c.CompanyName = "Acme Supply";
  c.Address1 = "1 Main St";
  c.City = "Anytown";
  c.State = "ST";
  c.Zip = "12345";
  return c;
}

TEST(StatementHeadings, CompanyBlockPhonesAndMovedCityLine) {
  struct Case {
    const char* what;
    const char* phone;
    const char* fax;
    const char* address2;
    const char* phones;
    const char* coAddr2;
    const char* cityLine;
  };
  // An all-zero phone prints no phones text, and a blank second line moves the city line up into
  // coAddr2, leaving cityStateZip empty.
  const Case cases[] = {
      {"both numbers", "5551234567", "5557654321", "Suite 2",
       "Phone: (555)123-4567  FAX: (555)765-4321", "Suite 2", "Anytown, ST 12345"},
      {"only a fax", "", "5557654321", "", "FAX: (555)765-4321", "Anytown, ST 12345", ""},
      {"zero phone counts as none", "0000000000", "", "", "", "Anytown, ST 12345", ""},
  };
  for (const Case& c : cases) {
    StatementCompany co = company();
    co.Phone = c.phone;
    co.Fax = c.fax;
    co.Address2 = c.address2;
    const CompanyHeading h = companyHeading(co);
    EXPECT_EQ(h.coName, "Acme Supply") << c.what;
    EXPECT_EQ(h.phones, c.phones) << c.what;
    EXPECT_EQ(h.coAddr2, c.coAddr2) << c.what;
    EXPECT_EQ(h.cityStateZip, c.cityLine) << c.what;
  }
  // With the print flag at 'N', every field stays empty even though a website is set.
  StatementCompany hidden = company();
  hidden.PrintCompanyFlag = 'N';
  hidden.Website = "acme.example";
  const CompanyHeading none = companyHeading(hidden);
  EXPECT_EQ(
      none.coName + none.coAddr1 + none.coAddr2 + none.cityStateZip + none.phones + none.website,
      "");
}

TEST(StatementHeadings, CustomerCityLineMovesUpAndContactFollowsTheFlag) {
  StatementCustomer cu;
  // The trailing space in the city checks that it is clipped before the comma is added.
  cu.BillCity = "Springfield ";
  cu.BillState = "IL";
  cu.BillZip = "62701";
  cu.Contact = "Pat";
  StatementCompany co;
  co.PrintContactFlag = 'N';
  CustomerAddress a = customerAddress(cu, co);
  EXPECT_EQ(a.bill2, "Springfield, IL 62701");
  EXPECT_EQ(a.cityState, "");
  EXPECT_EQ(a.contact, "");
  // The second call reuses the records with the second line and the contact flag turned on, so the
  // city line drops back into cityState.
  cu.BillAddress2 = "Floor 3";
  co.PrintContactFlag = 'Y';
  a = customerAddress(cu, co);
  EXPECT_EQ(a.bill2, "Floor 3");
  EXPECT_EQ(a.cityState, "Springfield, IL 62701");
  EXPECT_EQ(a.contact, "Pat");
}

}  // namespace
}  // namespace zorpel
