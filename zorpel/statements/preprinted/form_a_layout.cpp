#include "zorpel/statements/preprinted/form_a_layout.h"

#include "zorpel/statements/forms/form_abc_fields.h"
#include "zorpel/statements/forms/form_printer.h"
#include "zorpel/statements/preprinted/preprinted_layout.h"

namespace zorpel {

using namespace rt::report;

namespace {

Band pageHeader() {
  Band b = pageHeaderBand(kStatementHeader, 0, 0, 7979, 2365);
  b.controls = {
      textField("LOC:CONAME", 552, 94, "@s40", 2979, 188),
      textField("LOC:COADDR1", 552, 250, "@s30", 3000, 188),
      textField("LOC:COADDR2", 552, 417, "@s30", 3208, 188),
      textField("LOC:CITYSTATEZIP", 552, 583, "@s50", 2969, 208),
      textField("LOC:PHONES", 552, 740, "@s40"),
      textField("LOC:WEBSITE", 552, 896, "@s49"),
      textField("MOD:StatementDate", 4792, 656, "@d1"),
      textField("ARCUS:CustCode", 4875, 1021, "@s9", 900),
      textField("LOC:CONTACT", 979, 1406, "@s30"),
      textField("ARCUS:CustName", 979, 1542, "@s30", 3573, 208),
      textField("ARCUS:BillAddress1", 979, 1688, "@s30", 3573, 208),
      textField("LOC:CUSTBILL2", 979, 1833, "@s30", 3573, 208),
      textField("LOC:CUSTBILLCITYST", 979, 1979, "@s30", 3573, 208),
      numberField("LOC:PAGENUMBER", 5365, 2156, "@n-7"),
      textField(kFormAStubDate, 7052, 656, "@d1"),
      textField(kFormAStubCustCode, 7135, 1021, "@s9"),
      textField(kFormAStubCustName, 6313, 1208, "@s30", 1781, 208),
  };
  return b;
}

Band itemLine() {
  Band b = flowBand(kStatementLine, 7740, 156);
  b.controls = {
      textField("DQ:INVOICE", 108, 8, "@s8"),
      textField("DQ:TRANSDATE", 969, 10, "@d1"),
      textField("LOC:ALPHATRANSTYPE", 1885, 10, "@s1", 292, 175),
      textField("DQ:REFERENCE", 2313, 10, "@s20", 1542, 192),
      numberField("DQ:TRANSACTIONAMOUNT", 4104, 10, "@n-10.2", 802, 188),
      numberField("DQ:INVOICEBALANCE", 5063, 10, "@N-10.2"),
      textField("LOC:REF2", 6063, 0, "@s8"),
      numberField("DQ:INVOICEBALANCESTUB", 7042, 0, "@N-10.2B"),
  };
  return b;
}

Band totals() {
  Band b = pinnedBand(kStatementTotals, 198, 6125, 7740, 750);
  b.controls = {
      numberField("LOC:CUSTDUETOTAL", 4906, 104, "@n-17.2"),
      numberField(kFormAStubDueTotal, 6760, 104, "@n-14.2"),
      numberField("LOC:AGINGAMOUNT_1", 94, 542, "@n-17.2B"),
      numberField("LOC:AGINGAMOUNT_2", 1625, 542, "@n-17.2B"),
      numberField("LOC:AGINGAMOUNT_3", 3021, 542, "@n-17.2B"),
      numberField("LOC:AGINGAMOUNT_4", 4323, 542, "@n-17.2B"),
  };
  return b;
}

}  // namespace

ReportLayout formALayout() {
  ReportLayout l = preprintedLayout("A/R Statements Form A", {240, 2729, 7760, 4292});
  l.bands = statementBands(pageHeader(), itemLine(),
                           messageBand(7740, 469, {{{21, 4150, 200}, {156, 4092, 200}, {292, 3708, 208}}}), totals());
  return l;
}

}  // namespace zorpel
