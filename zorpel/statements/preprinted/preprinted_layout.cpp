#include "zorpel/statements/preprinted/preprinted_layout.h"

#include <utility>

#include "zorpel/statements/forms/form_abc_fields.h"
#include "zorpel/statements/forms/form_printer.h"

namespace zorpel {

using namespace rt::report;

ReportLayout preprintedLayout(std::string jobName, Rect body) {
  ReportLayout l;
  l.jobName = std::move(jobName);
  l.page = {0, 0, 8500, 11000};
  l.body = body;
  l.font = rt::FontSpec{.face = "Arial", .points = 10};
  return l;
}

std::vector<Band> statementBands(Band header, Band line, Band message, Band totals) {
  const int w = line.at.w;
  return {std::move(header),  flowBand(kStatementCustomerBefore, w, 52),
          std::move(line),    flowBand(kStatementCustomerAfter, w, 52),
          std::move(message), std::move(totals)};
}

std::vector<Control> headerFields(const HeaderPlaces& at) {
  const char* company[][2] = {{"LOC:CONAME", "@s40"},  {"LOC:COADDR1", "@s30"},
                              {"LOC:COADDR2", "@s30"}, {"LOC:CITYSTATEZIP", "@s50"},
                              {"LOC:PHONES", "@s40"},  {"LOC:WEBSITE", "@s49"}};
  std::vector<Control> fields;
  for (size_t i = 0; i < at.company.size(); ++i) {
    const LinePlace& p = at.company[i];
    fields.push_back(textField(company[i][0], at.companyX, p.y, company[i][1], p.w, p.h));
  }
  fields.push_back(textField("MOD:StatementDate", at.dateX, at.dateY, "@d1"));
  fields.push_back(textField("ARCUS:CustCode", at.codeX, at.codeY, "@s9", 900));
  fields.push_back(textField("LOC:CONTACT", at.customerX, at.contactY, "@s30"));
  const char* address[] = {"ARCUS:CustName", "ARCUS:BillAddress1", "LOC:CUSTBILL2",
                           "LOC:CUSTBILLCITYST"};
  for (size_t i = 0; i < at.addressY.size(); ++i)
    fields.push_back(textField(address[i], at.customerX, at.addressY[i], "@s30", at.addressW, 208));
  return fields;
}

Band messageBand(int w, int h, const std::array<LinePlace, 3>& lines) {
  Band b = flowBand(kStatementMessage, w, h);
  const char* names[] = {"NAMEADDRPRT2LINE1", "NAMEADDRPRT2LINE2", "NAMEADDRPRT2LINE3"};
  for (size_t i = 0; i < lines.size(); ++i)
    b.controls.push_back(textField(names[i], 135, lines[i].y, "@s50", lines[i].w, lines[i].h));
  return b;
}

Band formBCMessageBand() {
  return messageBand(8135, 563, {{{83, 4150, 200}, {219, 4092, 200}, {365, 4167, 208}}});
}

}  // namespace zorpel
