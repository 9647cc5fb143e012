/*
 * Builds the form B layout from the shared pre-printed helpers: a header band at (490, 500), a
 * 167-high item line with wide amount columns, the form B/C message band, and a totals band pinned
 * near the page foot. It has no stub fields. Its totals band carries four aging heading captions,
 * named with kStatementAgingHeadings so that the run can replace their preset text; the test shows
 * the text changing with the company's form.
 */
#include "zorpel/statements/preprinted/form_b_layout.h"

#include "zorpel/statements/forms/form_abc_fields.h"
#include "zorpel/statements/forms/form_printer.h"
#include "zorpel/statements/preprinted/preprinted_layout.h"

namespace zorpel {

using namespace rt::report;

namespace {

// Header controls are offset by the band origin. For example, the company at (156, 52) lands at
// (646, 552).
Band pageHeader() {
  Band b = pageHeaderBand(kStatementHeader, {490, 500, 7500, 3667});
  b.controls = headerFields(
      {.companyX = 156,
       .company = {{{52, 2979, 188}, {208, 2260, 188}, {375, 2250, 188}, {542}, {708}, {865}}},
       .dateX = 5979,
       .dateY = 813,
       .codeX = 5969,
       .codeY = 1281,
       .customerX = 583,
       .contactY = 1844,
       .addressY = {1979, 2125, 2271, 2417},
       .addressW = 3510});
  return b;
}

// The transaction amount column is 1300 wide at 4927, so its right edge is 240 + 4927 + 1300 =
// 6467.
Band itemLine() {
  Band b = detailBand(kStatementLine, 8135, 167);
  b.controls = {
      field("DQ:INVOICE", {108, 8, 0, 0}, "@s8"),
      field("DQ:TRANSDATE", {969, 10, 0, 0}, "@d1"),
      field("LOC:ALPHATRANSTYPE", {1896, 10, 292, 175}, "@s1"),
      field("DQ:REFERENCE", {2313, 10, 1542, 192}, "@s20"),
      numberField("DQ:TRANSACTIONAMOUNT", 4927, 10, "@n-17.2", 1300, 192),
      numberField("DQ:INVOICEBALANCE", 6594, 10, "@N-17.2"),
  };
  return b;
}

// Pinned at (0, 9802), the due total prints at y 9802 + 146 = 9948, and its right edge is 6667 +
// 17 * 77 = 7976.
Band totals() {
  Band b = pinnedBand(kStatementTotals, {0, 9802, 8135, 1052});
  b.controls = {
      numberField("LOC:CUSTDUETOTAL", 6667, 146, "@n-17.2"),
      caption(kPresetAgingHeadings[0], {344, 469, 1108, 192}).named(kStatementAgingHeadings[0]),
      caption(kPresetAgingHeadings[1], {2281, 469, 1108, 192}).named(kStatementAgingHeadings[1]),
      caption(kPresetAgingHeadings[2], {4229, 479, 1108, 192}).named(kStatementAgingHeadings[2]),
      caption(kPresetAgingHeadings[3], {6240, 490, 1108, 192}).named(kStatementAgingHeadings[3]),
      numberField("LOC:AGINGAMOUNT_1", 281, 792, "@n-17.2B"),
      numberField("LOC:AGINGAMOUNT_2", 2229, 792, "@n-17.2B"),
      numberField("LOC:AGINGAMOUNT_3", 4156, 802, "@n-17.2B"),
      numberField("LOC:AGINGAMOUNT_4", 6188, 813, "@n-17.2B"),
  };
  return b;
}

}  // namespace

// Item lines start in the detail area at (240, 4188).
ReportLayout formBLayout() {
  ReportLayout l = preprintedLayout("A/R Statements Form B", {240, 4188, 7760, 5833});
  l.bands = statementBands(pageHeader(), itemLine(), formBCMessageBand(), totals());
  return l;
}

}  // namespace zorpel
