/*
 * Builds heading and address text by fitting each field to its print width and then clipping
 * trailing blanks. The city line is composed from city, state and zip, and it moves up into the
 * second line when the second address line is blank.
 */
#include "zorpel/statements/engine/statement_headings.h"

#include "runtime/core/picture.h"
#include "runtime/core/strings.h"

namespace zorpel {

namespace {

bool isBlank(std::string_view s) {
  return rt::clip(s).empty();
}

// A phone or fax number counts when it holds a digit other than zero.
bool hasNumber(std::string_view digits) {
  for (char c : digits)
    if (c >= '1' && c <= '9') return true;
  return false;
}

std::string phoneText(std::string_view digits) {
  // The picture formats the clipped digits as (###)###-####, so 5551234567 becomes (555)123-4567,
  // as the tests show.
  return rt::format(rt::Value(std::string(rt::clip(digits))), "@P(###)###-####P");
}

std::string cityLine(std::string_view city, std::string_view state, std::string_view zip) {
  // Only city and state are clipped; the zip is kept as given.
  return rt::clip(city) + ", " + rt::clip(state) + " " + std::string(zip);
}

}  // namespace

CompanyHeading companyHeading(const StatementCompany& c) {
  CompanyHeading h;
  if (c.PrintCompanyFlag != 'Y') return h;
  h.coName = rt::fit(c.CompanyName, 40);
  h.coAddr1 = rt::fit(c.Address1, 30);
  const std::string city = cityLine(c.City, c.State, c.Zip);
  if (!isBlank(c.Address2)) {
    h.coAddr2 = rt::fit(c.Address2, 30);
    h.cityStateZip = rt::fit(city, 50);
  } else {
    h.coAddr2 = rt::fit(city, 30);
  }
  if (hasNumber(c.Phone)) h.phones = "Phone: " + phoneText(c.Phone);
  // A fax joins the phone after two spaces, or stands alone with its own label when no phone was
  // shown.
  if (hasNumber(c.Fax)) {
    h.phones = h.phones.empty() ? "FAX: " + phoneText(c.Fax)
                                : rt::clip(h.phones) + "  FAX: " + phoneText(c.Fax);
  }
  // The combined phones text is cut to 40 characters only after both parts are joined.
  h.phones = rt::clip(rt::fit(h.phones, 40));
  if (!isBlank(c.Website)) h.website = rt::clip(rt::fit("Website: " + c.Website, 49));
  h.coName = rt::clip(h.coName);
  h.coAddr1 = rt::clip(h.coAddr1);
  h.coAddr2 = rt::clip(h.coAddr2);
  h.cityStateZip = rt::clip(h.cityStateZip);
  return h;
}

CustomerAddress customerAddress(const StatementCustomer& cu, const StatementCompany& co) {
  CustomerAddress a;
  const std::string city = rt::clip(rt::fit(cityLine(cu.BillCity, cu.BillState, cu.BillZip), 30));
  if (!isBlank(cu.BillAddress2)) {
    a.bill2 = rt::clip(rt::fit(cu.BillAddress2, 30));
    a.cityState = city;
  } else {
    a.bill2 = city;
  }
  if (co.PrintContactFlag == 'Y') a.contact = rt::clip(rt::fit(cu.Contact, 30));
  return a;
}

}  // namespace zorpel
