/*
 * Builds report bands shared by the bank reports and fills the line bands of the cleared-items
 * report. The header, layout and band builders return values that the caller assembles into a
 * ReportLayout. ClearedLineControls then looks up handles to fields in that layout by band name
 * and field name, and the print functions set each field's text through those handles before
 * printing its band. The band and field names in the builders and in ClearedLineControls must
 * agree, and the layout must hold every named band before ClearedLineControls is built from it.
 */
#include "quindle/report_controls.h"

#include "runtime/core/picture.h"
#include "runtime/core/strings.h"

namespace quindle::layout {

using namespace rt::report;

// Puts the date and time captions at the left of the band and the page number at its right, where
// 7000+500 reaches the 7500 width used by the header.
void addRunStamp(Band& band) {
  band.controls.push_back(caption("Date:", {0, 0, 0, 170}));
  band.controls.push_back(runDate({400, 0, 800, 170}).named("?RunDate").withPicture("@d1"));
  band.controls.push_back(caption("Time:", {0, 170, 0, 170}));
  band.controls.push_back(runTime({400, 170, 800, 170}).named("?RunTime").withPicture("@t3"));
  band.controls.push_back(caption("Page:", {6600, 0, 0, 170}));
  band.controls.push_back(
      pageNumber({7000, 0, 500, 170}).named("?PageNumber").aligned(Justify::Right));
}

// The title arrives by value and its position, centering and font are overwritten, so the caller
// supplies only its text or field.
Band bankPageHeader(const std::string& company, Control title) {
  Band header = pageHeaderBand("header", {500, 300, 7500, 850});
  addRunStamp(header);
  header.controls.push_back(field(company, {1500, 0, 4500, 170}, Justify::Center));
  title.at = {0, 360, 7500, 220};
  title.justify = Justify::Center;
  title.font = arial(11, true);
  header.controls.push_back(std::move(title));
  // This line under the title shows whatever text the report sets through
  // ClearedLineControls::description.
  header.controls.push_back(field("LOC:DESCRIPTION", {0, 600, 7500, 170}, Justify::Center));
  header.controls.push_back(rule({0, 820, 7500, 0}));
  return header;
}

ReportLayout bankReportLayout(const char* jobName) {
  ReportLayout l;
  l.jobName = jobName;
  // The body starts at 1167, below the page header, which starts at 300 and is 850 high and so
  // ends at 1150.
  l.body = {500, 1167, 7500, 9083};
  l.font = arial(9);
  return l;
}

Band clearedBeginningBand(const char* balanceField) {
  return detailBand(
      "beginning", 7500, 700,
      {field("LOC:TITLE1", {0, 40, 4500, 170}),
       field(balanceField, {kClearedAmountX, 40, kClearedAmountW, 170}, Justify::Right),
       caption("Cleared Deposits and Other Transactions:", {0, 260, 0, 170}),
       caption("Date", {0, 480, 0, 170}), caption("Description", {1100, 480, 0, 170}),
       caption("Amount", {kClearedAmountX, 480, kClearedAmountW, 170}, Justify::Right)});
}

Band clearedHeadingBand(const char* name, const char* heading,
                        const std::vector<std::pair<const char*, int>>& heads) {
  Band b = detailBand(name, 7500, 480, {caption(heading, {0, 60, 0, 170})});
  // A head with a negative x goes into the amount column, right-justified, so {"Amount", -1} lines
  // up over the amounts printed below it; any other x places a left-aligned caption at that x.
  for (auto [text, x] : heads)
    b.controls.push_back(
        x < 0 ? caption(text, {kClearedAmountX, 270, kClearedAmountW, 170}, Justify::Right)
              : caption(text, {x, 270, 0, 170}));
  return b;
}

// With fullRule the rule spans the whole 7500 width; otherwise a short rule starts 300 inside the
// amount column and ends at its right edge, above the total.
Band clearedTotalBand(const char* name, const char* text, const char* field, bool fullRule) {
  return detailBand(
      name, 7500, 380,
      {fullRule ? rule({0, 50, 7500, 0})
                : rule({kClearedAmountX + 300, 50, kClearedAmountW - 300, 0}),
       caption(text, {1500, 120, 4000, 170}, Justify::Right),
       rt::report::field(field, {kClearedAmountX, 120, kClearedAmountW, 170}, Justify::Right)});
}

// Handles are resolved once, here, so bands added to the layout later are not seen; ending is
// looked up by field name alone, with no band name.
ClearedLineControls::ClearedLineControls(const ReportLayout& l)
    : company(l.handle("header", "GLO:CONAME")),
      description(l.handle("header", "LOC:DESCRIPTION")),
      title1(l.handle("beginning", "LOC:TITLE1")),
      depositDate(l.handle("deposit", "LOC:CHECKDATE")),
      depositText(l.handle("deposit", "LOC:OTHERREFERENCE")),
      depositAmount(l.handle("deposit", "LOC:OTHERAMOUNT")),
      checkNumber(l.handle("check", "LOC:CHKNUM")),
      checkDate(l.handle("check", "LOC:CHKDATE")),
      checkPayee(l.handle("check", "LOC:CHKPAYEENAME")),
      checkAmount(l.handle("check", "LOC:CHKAMOUNT")),
      adjustmentDate(l.handle("adjustment", "LOC:ADJDATE")),
      adjustmentMonth(l.handle("adjustment", "LOC:ADJPM")),
      adjustmentText(l.handle("adjustment", "LOC:ADJDESC")),
      adjustmentOffset(l.handle("adjustment", "LOC:ADJOFFSET")),
      adjustmentAmount(l.handle("adjustment", "LOC:ADJAMT")),
      totalDeposits(l.handle("depositTotal", "LOC:TOTALDEPOSITS")),
      totalChecks(l.handle("checkTotal", "LOC:TOTALCHECKS")),
      totalAdjustments(l.handle("adjustmentTotal", "LOC:TOTALADJUST")),
      ending(l.handle("LOC:ENDINGBALANCE")) {}

// Formats v by the picture, moves the result to the left and clips it; for example @n09 with 103
// gives 000000103.
std::string shown(const char* picture, const rt::Value& v) {
  return rt::clip(rt::leftJustify(rt::Picture::parse(picture).format(v)));
}

void printDeposit(Report& r, const ClearedLineControls& k, rt::Date date, const std::string& text,
                  const rt::Decimal& amount) {
  // Each of the three handles is set before printing, so no text from the previous deposit line
  // stays in them.
  r.control(k.depositDate).text = shown("@d2", date);
  r.control(k.depositText).text = rt::clip(text);
  r.control(k.depositAmount).text = shown("@n-17.2", amount);
  r.print("deposit");
}

void printCheck(Report& r, const ClearedLineControls& k, uint32_t checkNo, rt::Date date,
                const std::string& payee, const rt::Decimal& amount) {
  // checkNo is widened to int64_t to build the Value, and @n09 then shows it as nine zero-filled
  // digits.
  r.control(k.checkNumber).text = shown("@n09", rt::Value(static_cast<int64_t>(checkNo)));
  r.control(k.checkDate).text = shown("@d2", date);
  r.control(k.checkPayee).text = rt::clip(payee);
  r.control(k.checkAmount).text = shown("@n-17.2", amount);
  r.print("check");
}

void printAdjustment(Report& r, const ClearedLineControls& k, rt::Date date, int postMonth,
                     const std::string& text, const std::string& offset,
                     const rt::Decimal& amount) {
  r.control(k.adjustmentDate).text = shown("@d2", date);
  // The posting month is shown in two digits by @n2; the date, text, offset and amount are set the
  // same way as on the other lines before the band prints.
  r.control(k.adjustmentMonth).text = shown("@n2", postMonth);
  r.control(k.adjustmentText).text = rt::clip(text);
  r.control(k.adjustmentOffset).text = rt::clip(offset);
  r.control(k.adjustmentAmount).text = shown("@n-17.2", amount);
  r.print("adjustment");
}

}  // namespace quindle::layout
