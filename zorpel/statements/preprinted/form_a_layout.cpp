/*
 * Builds the form A layout by feeding form A's coordinates into the shared pre-printed layout and
 * statement band helpers: a header band at the page's top left, a 156-high item line, a three-line
 * message band and a totals band at a fixed place. The stub's header and total copies use the
 * kFormAStub names, so FormAPrinter fills them apart from the main fields. The stub reference and
 * amount sit in the item band itself.
 */
#include "zorpel/statements/preprinted/form_a_layout.h"

#include "zorpel/statements/forms/form_abc_fields.h"
#include "zorpel/statements/forms/form_printer.h"
#include "zorpel/statements/preprinted/preprinted_layout.h"

namespace zorpel {

using namespace rt::report;

namespace {

// The header band sits at (0, 0), so its controls land at their own coordinates; the test finds
// the page number at 5365 and the stub date at (7052, 656).
Band pageHeader() {
  Band b = pageHeaderBand(kStatementHeader, {0, 0, 7979, 2365});
  b.controls = headerFields(
      {.companyX = 552,
       .company =
           {{{94, 2979, 188}, {250, 3000, 188}, {417, 3208, 188}, {583, 2969, 208}, {740}, {896}}},
       .dateX = 4792,
       .dateY = 656,
       .codeX = 4875,
       .codeY = 1021,
       .customerX = 979,
       .contactY = 1406,
       .addressY = {1542, 1688, 1833, 1979},
       .addressW = 3573});
  // headerFields places only the fields the forms share, so the page number and the stub fields
  // are appended here.
  b.controls.insert(b.controls.end(),
                    {
                        numberField("LOC:PAGENUMBER", 5365, 2156, "@n-7"),
                        field(kFormAStubDate, {7052, 656, 0, 0}, "@d1"),
                        field(kFormAStubCustCode, {7135, 1021, 0, 0}, "@s9"),
                        field(kFormAStubCustName, {6313, 1208, 1781, 208}, "@s30"),
                    });
  return b;
}

// Item controls are offset by the detail area's left edge of 240; for example, the stub reference
// at 6063 lands at 240 + 6063 = 6303 in the test.
Band itemLine() {
  Band b = detailBand(kStatementLine, 7740, 156);
  b.controls = {
      field("DQ:INVOICE", {108, 8, 0, 0}, "@s8"),
      field("DQ:TRANSDATE", {969, 10, 0, 0}, "@d1"),
      field("LOC:ALPHATRANSTYPE", {1885, 10, 292, 175}, "@s1"),
      field("DQ:REFERENCE", {2313, 10, 1542, 192}, "@s20"),
      numberField("DQ:TRANSACTIONAMOUNT", 4104, 10, "@n-10.2", 802, 188),
      numberField("DQ:INVOICEBALANCE", 5063, 10, "@N-10.2"),
      field("LOC:REF2", {6063, 0, 0, 0}, "@s8"),
      numberField("DQ:INVOICEBALANCESTUB", 7042, 0, "@N-10.2B"),
  };
  return b;
}

// Pinned at (198, 6125), the totals do not follow the item lines; the due total's right edge is
// 198 + 4906 + 17 * 77 = 6413.
Band totals() {
  Band b = pinnedBand(kStatementTotals, {198, 6125, 7740, 750});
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

// The detail area starts at (240, 2729); the message band's three lines each give a y offset, a
// width and a height.
ReportLayout formALayout() {
  ReportLayout l = preprintedLayout("A/R Statements Form A", {240, 2729, 7760, 4292});
  l.bands = statementBands(
      pageHeader(), itemLine(),
      messageBand(7740, 469, {{{21, 4150, 200}, {156, 4092, 200}, {292, 3708, 208}}}), totals());
  return l;
}

}  // namespace zorpel
