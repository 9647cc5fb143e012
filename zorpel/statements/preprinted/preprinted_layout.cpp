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
  return {std::move(header),
          flowBand(kStatementCustomerBefore, w, 52),
          std::move(line),
          flowBand(kStatementCustomerAfter, w, 52),
          std::move(message),
          std::move(totals)};
}

Band messageBand(int w, int h, const std::array<MessageLine, 3>& lines) {
  Band b = flowBand(kStatementMessage, w, h);
  const char* names[] = {"NAMEADDRPRT2LINE1", "NAMEADDRPRT2LINE2", "NAMEADDRPRT2LINE3"};
  for (size_t i = 0; i < lines.size(); ++i)
    b.controls.push_back(textField(names[i], 135, lines[i].y, "@s50", lines[i].w, lines[i].h));
  return b;
}

Band formBCMessageBand() { return messageBand(8135, 563, {{{83, 4150, 200}, {219, 4092, 200}, {365, 4167, 208}}}); }

}  // namespace zorpel
