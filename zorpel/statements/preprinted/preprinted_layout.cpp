/*
 * Shared building blocks of the pre-printed statement layouts: a blank letter-size layout, the
 * statement bands in print order with two 52-high spacers, the common page header fields and the
 * three-line message band. Control positions are offsets within their band.
 */
#include "zorpel/statements/preprinted/preprinted_layout.h"

#include <utility>

#include "zorpel/statements/forms/form_abc_fields.h"
#include "zorpel/statements/forms/form_printer.h"

namespace zorpel {

using namespace rt::report;

ReportLayout preprintedLayout(std::string jobName, Rect body) {
  ReportLayout l;
  l.jobName = std::move(jobName);
  // 8.5 by 11 inches in thousandths.
  l.page = {0, 0, 8500, 11000};
  l.body = body;
  l.font = rt::Font{.face = "Arial", .points = 10};
  return l;
}

std::vector<Band> statementBands(Band header, Band line, Band message, Band totals) {
  // Both spacers take the item line's width.
  const int w = line.at.w;
  return {std::move(header),  detailBand(kStatementCustomerBefore, w, 52),
          std::move(line),    detailBand(kStatementCustomerAfter, w, 52),
          std::move(message), std::move(totals)};
}

std::vector<Control> headerFields(const HeaderPlaces& at) {
  // Field names and pictures, paired by index with the six entries of `at.company`.
  const char* company[][2] = {{"LOC:CONAME", "@s40"},  {"LOC:COADDR1", "@s30"},
                              {"LOC:COADDR2", "@s30"}, {"LOC:CITYSTATEZIP", "@s50"},
                              {"LOC:PHONES", "@s40"},  {"LOC:WEBSITE", "@s49"}};
  std::vector<Control> fields;
  for (size_t i = 0; i < at.company.size(); ++i) {
    const LinePlace& p = at.company[i];
    fields.push_back(field(company[i][0], {at.companyX, p.y, p.w, p.h}, company[i][1]));
  }
  fields.push_back(field("MOD:StatementDate", {at.dateX, at.dateY, 0, 0}, "@d1"));
  fields.push_back(field("ARCUS:CustCode", {at.codeX, at.codeY, 900, 0}, "@s9"));
  fields.push_back(field("LOC:CONTACT", {at.customerX, at.contactY, 0, 0}, "@s30"));
  // Paired by index with the four `at.addressY` tops.
  const char* address[] = {"ARCUS:CustName", "ARCUS:BillAddress1", "LOC:CUSTBILL2",
                           "LOC:CUSTBILLCITYST"};
  for (size_t i = 0; i < at.addressY.size(); ++i)
    fields.push_back(field(address[i], {at.customerX, at.addressY[i], at.addressW, 208}, "@s30"));
  return fields;
}

Band messageBand(int w, int h, const std::array<LinePlace, 3>& lines) {
  Band b = detailBand(kStatementMessage, w, h);
  const char* names[] = {"NAMEADDRPRT2LINE1", "NAMEADDRPRT2LINE2", "NAMEADDRPRT2LINE3"};
  for (size_t i = 0; i < lines.size(); ++i)
    b.controls.push_back(field(names[i], {135, lines[i].y, lines[i].w, lines[i].h}, "@s50"));
  return b;
}

Band formBCMessageBand() {
  // Forms B and C share this band. On form C its first line lands at x 240 + 135 = 375, 83 below
  // the spacer that follows the item lines.
  return messageBand(8135, 563, {{{83, 4150, 200}, {219, 4092, 200}, {365, 4167, 208}}});
}

}  // namespace zorpel
