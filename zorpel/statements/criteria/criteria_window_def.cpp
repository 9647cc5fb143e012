/*
 * Builds the control layout of the two statement criteria windows as a WindowDef, along with the
 * order lists and "Include Statements:" texts that go with it. criteriaWindowDef fills a local
 * Builder's definition with prompts, drop lists, entries, check boxes, ranges and buttons at fixed
 * positions. The image, message, mask hint and Align controls are added only for the statement
 * kind. The order lists are built once, as function statics; includeTexts builds a new vector on
 * each call.
 */
#include "zorpel/statements/criteria/criteria_window_def.h"

#include "runtime/ui/control_def_builder.h"

namespace zorpel {

using rt::ui::ControlDef;
using rt::ui::ControlType;
using namespace criteria;

// A function-local static, built on first use, so every call returns the same vector; its
// descriptions are in the same order as the kOrder drop list items below.
const std::vector<OrderChoice>& statementOrders() {
  static const std::vector<OrderChoice> orders = {
      {"Customer Code", 'C'}, {"Customer Name", 'N'}, {"Sort Name", 'S'}, {"Zip Code", 'Z'}};
  return orders;
}

// Same pattern as statementOrders; its order follows the kDetail drop list items.
const std::vector<OrderChoice>& detailOrders() {
  static const std::vector<OrderChoice> orders = {{"Invoice Number Order", 'I'},
                                                  {"Date Order", 'D'}};
  return orders;
}

// Only form 'A' names its buckets by days; every other character, including an unknown form, gets
// the numbered texts, so includeTexts('C')[1] is "Aging Period 1".
std::vector<std::string> includeTexts(char form) {
  if (form == 'A') return {"All", "30 Days", "60 Days", "90 Days", "120 Days"};
  return {"All", "Aging Period 1", "Aging Period 2", "Aging Period 3", "Aging Period 4"};
}

namespace {

// Holds the definition being built; each helper appends to d and returns the new ControlDef so the
// caller can set further fields on it.
struct Builder {
  rt::ui::WindowDef d;
  // A parent of 0 is the default, used for controls placed outside any group.
  ControlDef& add(int feq, ControlType type, std::string use, std::string text, int x, int y, int w,
                  int h, std::string picture = "", int parent = 0) {
    ControlDef& c = rt::ui::addControl(d, feq, type, std::move(use), std::move(text), x, y, w, h);
    c.picture = std::move(picture);
    c.parent = parent;
    return c;
  }
  // Every check box is 10 high and stores "Y" when checked and "N" when cleared.
  ControlDef& check(int feq, std::string use, std::string text, int x, int y, int w, int parent) {
    ControlDef& c =
        add(feq, ControlType::Check, std::move(use), std::move(text), x, y, w, 10, "", parent);
    c.value = "Y";
    c.offValue = "N";
    return c;
  }
  // A "from ... through ..." range: prompt, start entry, [lookup], "through", end entry, [lookup].
  void range(int first, const char* prompt, const char* startUse, const char* endUse,
             const char* picture, int width, int y, bool lookups, const char* lookupText,
             int parent) {
    // Takes consecutive feq numbers from first: four without lookups (prompt, start, "through",
    // end) and six with them, so a range's control constants must be consecutive in that order.
    add(first, ControlType::Prompt, "", prompt, 14, y, 70, 10, "", parent);
    add(first + 1, ControlType::Entry, startUse, "", 90, y, width, 10, picture, parent);
    int next = first + 2;
    // x starts just past the start entry; with width 50 it is 142, the lookup moves it to 156,
    // "through" sits at 160, the end entry at 192 and the end lookup at 244.
    int x = 92 + width;
    if (lookups) {
      // startUse + 5 drops the five-character "?MOD:" prefix, so "?MOD:StartCustCode" gives
      // "?LookupStartCustCode"; every use passed here must carry such a prefix.
      lookupButton(next++, std::string("?Lookup") + (startUse + 5), lookupText, x, y, parent);
      x += 14;
    }
    add(next++, ControlType::Prompt, "", "through", x + 4, y, 30, 10, "", parent);
    add(next++, ControlType::Entry, endUse, "", x + 36, y, width, 10, picture, parent);
    if (lookups)
      lookupButton(next, std::string("?Lookup") + (endUse + 5), lookupText, x + 38 + width, y,
                   parent);
  }
  // A lookup button shows its text, or without one the lookup icon.
  void lookupButton(int feq, std::string use, const char* text, int x, int y, int parent) {
    ControlDef& c = add(feq, ControlType::Button, std::move(use), text, x, y, 12, 10, "", parent);
    // Only an empty text gets the icon; the customer name range passes "..." and shows that text
    // instead.
    if (!*text) c.icon = "LOOKUP.ICO";
  }
};

}  // namespace

// Positions are fixed. The kind selects the title, the help page and the statement-only controls;
// all other controls are the same in both windows.
rt::ui::WindowDef criteriaWindowDef(CriteriaKind kind) {
  const bool statement = kind == CriteriaKind::Statement;
  Builder b;
  b.d.title = statement ? "A/R Print Statements" : "A/R Print Preliminary Statements";
  b.d.w = 466;
  b.d.h = 352;
  b.d.icon = "TOLVEN9Q.ICO";
  b.d.help = statement ? "PrintStatements.htm" : "PrintPreliminaryStatementRpt.htm";

  b.add(kOrderPrompt, ControlType::Prompt, "", "Statement Order:", 10, 10, 80, 10);
  // These items repeat the statementOrders descriptions and must stay in the same order, since the
  // list position is what pairs an item with its code.
  b.add(kOrder, ControlType::DropList, "?SOQ:ORDERDESCRIPTION", "", 100, 10, 100, 12).items = {
      "Customer Code", "Customer Name", "Sort Name", "Zip Code"};
  b.add(kDetailPrompt, ControlType::Prompt, "", "Detail Order:", 10, 26, 80, 10);
  b.add(kDetail, ControlType::DropList, "?DOQ:ORDERDESCRIPTION", "", 100, 26, 100, 12).items = {
      "Invoice Number Order", "Date Order"};
  b.add(kTypePrompt, ControlType::Prompt, "", "Include Statements:", 10, 42, 80, 10);
  // No items are set here; the header's includeTexts provides the form-dependent texts for this
  // list.
  b.add(kType, ControlType::DropList, "?APQ:TYPE", "", 100, 42, 100, 12);
  // The group's caption stands as the entries' prompt, so hiding the group hides both.
  b.add(kAgingGroup, ControlType::Group, "", "Aging Periods:", 230, 2, 130, 28);
  b.add(kAging1, ControlType::Entry, "?MOD:AgingPeriod1", "", 240, 15, 20, 10, "@n3", kAgingGroup);
  b.add(kAging2, ControlType::Entry, "?MOD:AgingPeriod2", "", 268, 15, 20, 10, "@n3", kAgingGroup);
  b.add(kAging3, ControlType::Entry, "?MOD:AgingPeriod3", "", 296, 15, 20, 10, "@n3", kAgingGroup);
  b.add(kAging4, ControlType::Entry, "?MOD:AgingPeriod4", "", 324, 15, 20, 10, "@n3", kAgingGroup);

  b.add(kStatementDatePrompt, ControlType::Prompt, "", "Statement Date:", 10, 60, 80, 10);
  b.add(kStatementDate, ControlType::Entry, "?MOD:StatementDate", "", 100, 60, 60, 10, "@d2");
  b.add(kStatementDateCalendar, ControlType::Button, "?CallCalendarStatementDate", "", 164, 59, 14,
        12)
      .icon = "CALENDAR.ICO";
  b.add(kLastDatePrompt, ControlType::Prompt, "", "Last Statement Date:", 10, 76, 80, 10);
  b.add(kLastDate, ControlType::Entry, "?MOD:LastStatementDate", "", 100, 76, 60, 10, "@d2");
  b.add(kLastDateCalendar, ControlType::Button, "?CallCalendarLastDate", "", 164, 75, 14, 12).icon =
      "CALENDAR.ICO";
  b.add(kNote, ControlType::String, "",
        "NOTE: Last Statement Date Is Used To Summarize Balance Forward Activity", 10, 92, 300, 10);
  if (statement) {
    b.add(kImagePrompt, ControlType::Prompt, "", "Image:", 230, 60, 40, 10);
    b.add(kImage, ControlType::Entry, "?MOD:ImageName", "", 270, 60, 100, 10, "@s24");
  }

  b.add(kOptionalGroup, ControlType::Group, "", "Optional Selection Criteria", 6, 106, 454, 180);
  b.add(kSkipPrompt, ControlType::Prompt, "", "Skip Statements With:", 14, 118, 80, 10, "",
        kOptionalGroup);
  b.check(kZero, "?MOD:ZeroBalanceFlag", "Zero Balances?", 100, 118, 70, kOptionalGroup);
  b.check(kMin, "?MOD:MinBalanceFlag", "Balances Less Than", 180, 118, 80, kOptionalGroup);
  b.add(kMinAmount, ControlType::Entry, "?MOD:MinBalanceAmount", "", 262, 118, 70, 10, "@n-17.2",
        kOptionalGroup);
  b.add(kMinQuestion, ControlType::String, "", "?", 334, 118, 6, 10, "", kOptionalGroup);
  b.check(kOICust, "?MOD:OICust", "Open Item Customers Only", 100, 132, 110, kOptionalGroup);
  b.check(kBFCust, "?MOD:BFCust", "Balance Forward Customers Only", 220, 132, 130, kOptionalGroup);
  // The billing cycle has no lookups, so it uses only four feq numbers from kCyclePrompt.
  b.range(kCyclePrompt, "Billing Cycle:", "?MOD:StartBillingCycle", "?MOD:EndBillingCycle", "@s2",
          20, 148, false, "", kOptionalGroup);
  b.range(kTypeRangePrompt, "Customer Type:", "?MOD:StartCustType", "?MOD:EndCustType", "@s4", 30,
          164, true, "", kOptionalGroup);
  b.range(kCodePrompt, "Customer Code:", "?MOD:StartCustCode", "?MOD:EndCustCode", "@s9", 50, 180,
          true, "", kOptionalGroup);
  // The only range whose lookup buttons show text ("...") instead of the lookup icon.
  b.range(kNamePrompt, "Customer Name:", "?MOD:StartCustName", "?MOD:EndCustName", "@s30", 120, 196,
          true, "...", kOptionalGroup);
  b.range(kSortPrompt, "Sort Name:", "?MOD:StartSortName", "?MOD:EndSortName", "@s30", 120, 212,
          true, "", kOptionalGroup);
  b.range(kZipPrompt, "ZIP Code:", "?MOD:StartZipCode", "?MOD:EndZipCode", "@s10", 50, 228, true,
          "", kOptionalGroup);
  if (statement) {
    b.add(kMessagePrompt, ControlType::Prompt, "", "Message:", 14, 250, 70, 10, "", kOptionalGroup);
    b.add(kMessage, ControlType::Entry, "?MOD:Message", "", 90, 250, 250, 10, "@s50",
          kOptionalGroup);
  }

  b.add(kPrinterBox, ControlType::Box, "", "", 6, 290, 454, 14);
  b.add(kPrinterName, ControlType::String, "?LOC:PRINTERNAME", "", 10, 292, 300, 10, "@s40");
  if (statement)
    b.add(kMaskHint, ControlType::String, "", "(Select Preview and Print Only One Page for a Mask)",
          10, 308, 300, 10);

  // Each run button is 50 by 16 on the row at y 326 and carries its msg text.
  auto button = [&](int feq, const char* text, int x, const char* msg) -> ControlDef& {
    ControlDef& c = b.add(feq, ControlType::Button, "", text, x, 326, 50, 16);
    c.msg = msg;
    return c;
  };
  button(kPrint, "&Print", 10, statement ? "Print Statements" : "Print Preliminary Statements");
  button(kPreview, "P&review", 66,
         statement ? "Preview Statements" : "Preview Preliminary Statements");
  button(kPdf, " P&DF", 122, "Write the statements to a PDF file");
  if (statement) button(kAlign, "&Align", 178, "Adjust the form C printing");
  button(kCancel, "&Cancel", 290, "Close this window");
  button(kHelp, "&Help", 346, "Help on this window");
  // Returned by value, so each call gives a fresh definition that the caller can change freely.
  return b.d;
}

}  // namespace zorpel
