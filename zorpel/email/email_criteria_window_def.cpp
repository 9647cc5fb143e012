/*
 * Builds the stored layout of the statement e-mail window once and hands out that single instance.
 * A local Builder wraps rt::ui::addControl so each control gets its parent and picture in one
 * call, with helpers for hidden controls, lookup and calendar buttons and a two-entry range row.
 * build() lays out a sheet with one "Criteria" tab holding a required group and an optional group,
 * a set of hidden check boxes and entries parented to that tab, and five buttons along the bottom
 * of the window. emailCriteriaWindowDef() keeps the result in a function-local static.
 */
#include "zorpel/email/email_criteria_window_def.h"

#include "runtime/ui/control_def_builder.h"
#include "zorpel/email/email_criteria_controls.h"

namespace zorpel {

namespace {

using rt::ui::ControlDef;
using rt::ui::ControlType;
using namespace email_criteria;

struct Builder {
  rt::ui::WindowDef d;
  // Adds the control through rt::ui::addControl with its position and size, then sets its picture
  // and parent, and returns it so a caller can set further fields such as items, tip or flags.
  ControlDef& add(int feq, ControlType type, std::string use, std::string text, int x, int y, int w,
                  int h, int parent, std::string picture = "") {
    ControlDef& c = rt::ui::addControl(d, feq, type, std::move(use), std::move(text), x, y, w, h);
    c.picture = std::move(picture);
    c.parent = parent;
    return c;
  }
  // Every hidden control is 10 high and parented to the Criteria tab, so callers give only x, y
  // and width; the hide flag is set after add.
  ControlDef& hidden(int feq, ControlType type, std::string use, std::string text, int x, int y,
                     int w, std::string picture = "") {
    ControlDef& c =
        add(feq, type, std::move(use), std::move(text), x, y, w, 10, kTab, std::move(picture));
    c.flags.hide = true;
    return c;
  }
  // A 12 by 10 button with no text that shows LOOKUP.ICO and carries the given tooltip.
  void lookupButton(int feq, std::string use, int x, int y, int parent, const char* tip) {
    ControlDef& c = add(feq, ControlType::Button, std::move(use), "", x, y, 12, 10, parent);
    c.icon = "LOOKUP.ICO";
    c.tip = tip;
  }
  // At 14 by 12 it is larger than the 10-high entry it sits beside, so it is placed one unit
  // higher to span that row.
  void calendarButton(int feq, std::string use, int x, int y, int parent) {
    add(feq, ControlType::Button, std::move(use), "", x, y - 1, 14, 12, parent).icon =
        "CALENDAR.ICO";
  }
  // Prompt, start entry with lookup, "Through", end entry with lookup.
  void range(int first, const char* prompt, const char* startUse, const char* endUse,
             const char* picture, int width, int y, const char* tip) {
    add(first, ControlType::Prompt, "", prompt, 16, y, 70, 10, kOptionalGroup);
    add(first + 1, ControlType::Entry, startUse, "", 90, y, width, 10, kOptionalGroup, picture);
    // Adding 5 to the pointer drops the first five characters of the use, so "?MOD:StartCustCode"
    // names the button "?LookupStartCustCode"; the use must be at least five characters long.
    lookupButton(first + 2, std::string("?Lookup") + (startUse + 5), 92 + width, y, kOptionalGroup,
                 tip);
    add(first + 3, ControlType::Prompt, "", "Through", 110 + width, y, 30, 10, kOptionalGroup);
    add(first + 4, ControlType::Entry, endUse, "", 142 + width, y, width, 10, kOptionalGroup,
        picture);
    lookupButton(first + 5, std::string("?Lookup") + (endUse + 5), 144 + 2 * width, y,
                 kOptionalGroup, tip);
  }
};

rt::ui::WindowDef build() {
  Builder b;
  b.d.title = "A/R Email Statements";
  b.d.w = 377;
  b.d.h = 315;
  b.d.icon = "TOLVEN9Q.ICO";
  b.d.help = "EmailStatements.htm";

  // The sheet leaves a 4-unit margin on the left and right of the 377-wide window and ends at y
  // 290, above the button row at 296.
  b.add(kSheet, ControlType::Sheet, "", "", 4, 4, 369, 286, 0);
  b.add(kTab, ControlType::Tab, "", "Criteria", 0, 0, 0, 0, kSheet);

  b.add(kRequiredGroup, ControlType::Group, "", "", 10, 20, 357, 108, kTab);
  b.add(kOrderPrompt, ControlType::Prompt, "", "Statement Order:", 16, 28, 70, 10, kRequiredGroup);
  // The statement order list offers a single choice.
  b.add(kOrder, ControlType::DropList, "?SOQ:ORDERDESCRIPTION", "", 90, 28, 100, 12, kRequiredGroup,
        "@s20")
      .items = {"Customer Code"};
  b.add(kDetailPrompt, ControlType::Prompt, "", "Detail Order:", 16, 42, 70, 10, kRequiredGroup);
  b.add(kDetail, ControlType::DropList, "?DOQ:ORDERDESCRIPTION", "", 90, 42, 100, 12,
        kRequiredGroup, "@s20")
      .items = {"Invoice Number Order", "Date Order"};
  b.add(kTypePrompt, ControlType::Prompt, "", "Include Statements:", 16, 56, 70, 10,
        kRequiredGroup);
  b.add(kType, ControlType::DropList, "?APQ:TYPE", "", 90, 56, 100, 12, kRequiredGroup, "@s14");
  // The group's caption stands as the entries' prompt; it shows once the company was read.
  ControlDef& aging = b.add(kAgingGroup, ControlType::Group, "", "Aging Periods:", 206, 24, 150, 28,
                            kRequiredGroup);
  aging.flags.hide = true;
  const char* agingUses[] = {"?MOD:AgingPeriod1", "?MOD:AgingPeriod2", "?MOD:AgingPeriod3",
                             "?MOD:AgingPeriod4"};
  // Four entries 24 wide, 34 apart, at x 214, 248, 282 and 316, with tips "Aging Period 1" to
  // "Aging Period 4".
  for (int n = 0; n < 4; ++n)
    b.add(kAging1 + n, ControlType::Entry, agingUses[n], "", 214 + 34 * n, 36, 24, 10, kAgingGroup,
          "@n3")
        .tip = "Aging Period " + std::to_string(n + 1);

  b.add(kStatementDatePrompt, ControlType::Prompt, "", "Statement Date:", 16, 74, 70, 10,
        kRequiredGroup);
  b.add(kStatementDate, ControlType::Entry, "?MOD:StatementDate", "", 90, 74, 56, 10,
        kRequiredGroup, "@d2");
  b.calendarButton(kStatementDateCalendar, "?CallCalendarStatementDate", 150, 74, kRequiredGroup);
  b.add(kLastDatePrompt, ControlType::Prompt, "", "Last Statement Date:", 16, 88, 70, 10,
        kRequiredGroup);
  b.add(kLastDate, ControlType::Entry, "?MOD:LastStatementDate", "", 90, 88, 56, 10, kRequiredGroup,
        "@d2")
      .tip = "Date Last Statement Printed";
  b.calendarButton(kLastDateCalendar, "?CallCalendarLastDate", 150, 88, kRequiredGroup);
  b.add(kNote, ControlType::String, "",
        "NOTE: Last Statement Date Is Used To Summarize Balance Forward Activity", 16, 106, 340, 10,
        kRequiredGroup);
  // The image prompt and its entry are both hidden when the window is built.
  b.add(kImagePrompt, ControlType::Prompt, "", "Image:", 206, 74, 30, 10, kRequiredGroup)
      .flags.hide = true;
  b.add(kImage, ControlType::Entry, "?MOD:ImageName", "", 240, 74, 100, 10, kRequiredGroup, "@s24")
      .flags.hide = true;

  b.add(kOptionalGroup, ControlType::Group, "", "Optional Selection Criteria", 10, 132, 357, 154,
        kTab);
  b.range(kCodePrompt, "Customer Code:", "?MOD:StartCustCode", "?MOD:EndCustCode", "@s9", 50, 144,
          "Lookup Customer Code");
  b.add(kMessagePrompt, ControlType::Prompt, "", "Message:", 16, 158, 70, 10, kOptionalGroup);
  b.add(kMessage, ControlType::Entry, "?MOD:Message", "", 90, 158, 250, 10, kOptionalGroup, "@s50")
      .tip = "Message to Print On Statements";
  b.range(kTypeRangePrompt, "Customer Type:", "?MOD:StartCustType", "?MOD:EndCustType", "@s4", 30,
          172, "Lookup Customer Type");
  b.add(kBodyPrompt, ControlType::Prompt, "", "Email Text:", 16, 186, 70, 10, kOptionalGroup);
  // A 30-high text box with a vertical scroll bar; its picture @s200 matches the 200 characters of
  // the run's message text.
  b.add(kBody, ControlType::Text, "?LOC:BODY", "", 90, 186, 266, 30, kOptionalGroup, "@s200")
      .flags.vscroll = true;
  b.add(kUseSmtpPrompt, ControlType::Prompt, "", "Use SMTP Settings for Email?", 16, 222, 130, 10,
        kOptionalGroup);
  // A drop list holding only "Y" and "N", one character wide by its picture.
  b.add(kUseSmtp, ControlType::DropList, "?GLO:USESMTP", "", 150, 222, 30, 12, kOptionalGroup,
        "@s1")
      .items = {"Y", "N"};
  b.add(kSmtpCodePrompt, ControlType::Prompt, "", "Select SMTP Settings to Use:", 16, 238, 130, 10,
        kOptionalGroup);
  b.add(kSmtpCode, ControlType::Entry, "?GLO:SMTPCODE", "", 150, 238, 70, 10, kOptionalGroup,
        "@s15");
  b.lookupButton(kSmtpCodeLookup, "?LookupSMTPCODE", 222, 238, kOptionalGroup,
                 "Lookup SMTP Settings");
  b.add(kPasswordPrompt, ControlType::Prompt, "", "User Email Account Password:", 16, 254, 130, 10,
        kOptionalGroup);
  // The password flag masks what is typed into GLO:USERPASSWORD.
  b.add(kPassword, ControlType::Entry, "?GLO:USERPASSWORD", "", 150, 254, 120, 10, kOptionalGroup,
        "@s50")
      .flags.password = true;
  // Two lines, and more when the values in it need them: the window grows to show it whole.
  b.add(kPasswordTarget, ControlType::String, "?LOC:PASSWORDTARGET", "", 16, 266, 340, 18,
        kOptionalGroup)
      .picture = "@s800";

  // These controls lie at y 300 to 324, below the sheet's bottom edge at 290, and the last row
  // also lies below the window's height of 315; all of them are hidden.
  b.hidden(kSkipPrompt, ControlType::Prompt, "", "Skip Statements With:", 16, 300, 70);
  b.hidden(kZero, ControlType::Check, "?MOD:ZeroBalanceFlag", " Zero Balances?", 90, 300, 60);
  b.hidden(kMin, ControlType::Check, "?MOD:MinBalanceFlag", "Balances Less Than", 150, 300, 70);
  b.hidden(kMinAmount, ControlType::Entry, "?MOD:MinBalanceAmount", "", 222, 300, 60, "@n-17.2");
  b.hidden(kOICust, ControlType::Check, "?MOD:OICust", "Open Item Customers Only", 16, 312, 100);
  b.hidden(kBFCust, ControlType::Check, "?MOD:BFCust", "Balance Forward Customers Only", 120, 312,
           120);
  b.hidden(kCyclePrompt, ControlType::Prompt, "", "Billing Cycle:", 16, 324, 70);
  b.hidden(kStartCycle, ControlType::Entry, "?MOD:StartBillingCycle", "", 90, 324, 20, "@s2");
  b.hidden(kCycleThrough, ControlType::Prompt, "", "Through", 114, 324, 30);
  b.hidden(kEndCycle, ControlType::Entry, "?MOD:EndBillingCycle", "", 146, 324, 20, "@s2");
  // Gives the four check boxes the value "Y" when checked and "N" when cleared; the inner loop
  // finds each one by its feq and sets every control that has that feq.
  for (int f : {kZero, kMin, kOICust, kBFCust}) {
    for (ControlDef& c : b.d.controls)
      if (c.feq == f) {
        c.value = "Y";
        c.offValue = "N";
      }
  }

  // Each button is 14 high at y 296 and has parent 0, like the sheet, so it is placed directly on
  // the window and not on the tab.
  auto button = [&](int feq, const char* text, int x, int w) {
    b.add(feq, ControlType::Button, "", text, x, 296, w, 14, 0);
  };
  // The first three buttons are 4 apart (4 to 54, 58 to 122, 126 to 176); Cancel and Help sit at
  // the right, with Help ending at 371.
  button(kPreview, "P&review", 4, 50);
  button(kPdfEmail, "P&DF and Email", 58, 64);
  button(kEmailLog, "&Email Log", 126, 50);
  button(kCancel, "&Cancel", 267, 50);
  button(kHelp, "&Help", 321, 50);
  return b.d;
}

}  // namespace

// The static is built on the first call, and C++ makes that first initialization run once even if
// several threads call at the same moment.
const rt::ui::WindowDef& emailCriteriaWindowDef() {
  static const rt::ui::WindowDef def = build();
  return def;
}

}  // namespace zorpel
