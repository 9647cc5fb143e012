/*
 * Builds the check register window's definition: the report type and order lists, the status and
 * type check boxes, the selection ranges, the CSV, e-mail and printer rows, and the buttons.
 * Builder adds each control with its position, picture and parent group. Its range method lays out
 * a prompt, a from entry, a button, "through", a to entry and a button as six consecutive control
 * numbers. The window procedure relies on that order, since it finds a calendar button's entry as
 * the number just before it. The controls' "?MOD:" uses match the window's binding names.
 */
#include "travune/window/register_window_def.h"

#include "runtime/ui/control_def_builder.h"

namespace travune {

using rt::ui::ControlDef;
using rt::ui::ControlType;
using namespace regwin;

// The texts must match exactly the strings that registerReportFor, applyReportType and the kept
// settings compare against; the first one is also readRegisterSettings' default.
const std::vector<std::string>& registerReportTypes() {
  static const std::vector<std::string> types = {
      "Detailed earnings & detailed deductions", "Summary earnings & summary deductions",
      "Summary earnings & detailed deductions", "Detailed earnings & summary deductions",
      "No earnings or deductions"};
  return types;
}

// The texts are the choices kept as ReportOrder, with "Payroll ID" matching readRegisterSettings'
// default.
const std::vector<std::string>& registerReportOrders() {
  static const std::vector<std::string> orders = {
      "Payroll ID",   "Employee ID",    "Last Name",       "Check Number",
      "Dept/Check #", "Dept/Last Name", "Check Issue Date"};
  return orders;
}

namespace {

struct Builder {
  rt::ui::WindowDef d;
  // Adds a control through rt::ui::addControl, then sets its picture and parent group; parent 0
  // leaves the control outside any group.
  ControlDef& add(int feq, ControlType type, std::string use, std::string text, int x, int y, int w,
                  int h, std::string picture = "", int parent = 0) {
    ControlDef& c = rt::ui::addControl(d, feq, type, std::move(use), std::move(text), x, y, w, h);
    c.picture = std::move(picture);
    c.parent = parent;
    return c;
  }
  // Check boxes are 10 high and store 'Y' when ticked and 'N' when not, matching the char bindings
  // and the validation's 'Y' tests.
  ControlDef& check(int feq, std::string use, std::string text, int x, int y, int w,
                    int parent = 0) {
    ControlDef& c =
        add(feq, ControlType::Check, std::move(use), std::move(text), x, y, w, 10, "", parent);
    c.value = "Y";
    c.offValue = "N";
    return c;
  }
  // Every lookup or calendar button sits in the selection group with a 12 by 10 icon button.
  void lookupButton(int feq, std::string use, int x, int y, const char* icon) {
    add(feq, ControlType::Button, std::move(use), "", x, y, 12, 10, "", kSelectionGroup).icon =
        icon;
  }
  // prompt, from entry, its button, "through", to entry, its button.
  void range(int first, const char* prompt, const char* fromUse, const char* toUse,
             const char* picture, int width, int y, const char* icon) {
    add(first, ControlType::Prompt, "", prompt, 14, y, 70, 10, "", kSelectionGroup);
    add(first + 1, ControlType::Entry, fromUse, "", 90, y, width, 10, picture, kSelectionGroup);
    // fromUse + 5 skips the five characters of "?MOD:", so "?MOD:PayFrom" gives the button use
    // "?LookupPayFrom".
    lookupButton(first + 2, std::string("?Lookup") + (fromUse + 5), 92 + width, y, icon);
    add(first + 3, ControlType::Prompt, "", "through", 110 + width, y, 30, 10, "", kSelectionGroup);
    add(first + 4, ControlType::Entry, toUse, "", 142 + width, y, width, 10, picture,
        kSelectionGroup);
    lookupButton(first + 5, std::string("?Lookup") + (toUse + 5), 144 + 2 * width, y, icon);
  }
};

}  // namespace

// The controls are added row by row from the top; the window is 465 by 352.
rt::ui::WindowDef registerWindowDef() {
  Builder b;
  b.d.title = "Check Register Report";
  b.d.w = 465;
  b.d.h = 352;
  b.d.icon = "TOLVEN9Q.ICO";
  b.d.wallpaper = "QEVWINDOWBACKGROUND.gif";
  b.d.help = "~CheckRegisterPay.htm";

  b.add(kTypePrompt, ControlType::Prompt, "", "Report Type:", 10, 8, 60, 10);
  b.add(kType, ControlType::DropList, "?MOD:ReportType", "", 74, 8, 170, 12).items =
      registerReportTypes();
  b.add(kOrderPrompt, ControlType::Prompt, "", "Report Order:", 10, 26, 60, 10);
  b.add(kOrder, ControlType::DropList, "?MOD:ReportOrder", "", 74, 26, 100, 12).items =
      registerReportOrders();
  b.add(kStatusGroup, ControlType::Group, "", "Check Status:", 262, 2, 90, 52);
  b.check(kOutstanding, "?MOD:ChkOut", "Outstanding", 270, 14, 70, kStatusGroup);
  b.check(kCleared, "?MOD:ChkClear", "Cleared", 270, 26, 70, kStatusGroup);
  b.check(kVoid, "?MOD:ChkVoid", "Void", 270, 38, 70, kStatusGroup);
  b.add(kTypeGroup, ControlType::Group, "", "Check Type:", 360, 2, 96, 52);
  b.check(kComputer, "?MOD:ChkComp", "Computer", 368, 14, 80, kTypeGroup);
  b.check(kManual, "?MOD:ChkMan", "Manual", 368, 26, 80, kTypeGroup);
  b.check(kDirectDeposit, "?MOD:ChkDirDep", "Direct Deposit", 368, 38, 80, kTypeGroup);

  b.add(kSelectionGroup, ControlType::Group, "", "Selection", 6, 58, 452, 150);
  // The five looked-up ranges fill rows 14 apart from 70 to 126, each with its own picture and
  // entry width.
  b.range(kPayPrompt, "Payroll:", "?MOD:PayFrom", "?MOD:PayTo", "@s3", 30, 70, "LOOKUP.ICO");
  b.range(kDeptPrompt, "Department:", "?MOD:DeptFrom", "?MOD:DeptTo", "@s4", 30, 84, "LOOKUP.ICO");
  b.range(kEmpPrompt, "Employee ID:", "?MOD:EmployeeFrom", "?MOD:EmployeeTo", "@s9", 50, 98,
          "LOOKUP.ICO");
  b.range(kNamePrompt, "Last Name:", "?MOD:LastNameFrom", "?MOD:LastNameTo", "@s26", 110, 112,
          "LOOKUP.ICO");
  b.range(kCheckPrompt, "Check #:", "?MOD:CheckFrom", "?MOD:CheckTo", "@n_9", 50, 126,
          "LOOKUP.ICO");
  b.add(kBankPrompt, ControlType::Prompt, "", "Bank Account:", 14, 140, 70, 10, "",
        kSelectionGroup);
  b.add(kBank, ControlType::Entry, "?MOD:CashAccount", "", 90, 140, 70, 10, "@s15",
        kSelectionGroup);
  b.lookupButton(kBankLookup, "?LookupCashAccount", 162, 140, "LOOKUP.ICO");
  // The two date ranges use the calendar icon on the same range layout, so their buttons also
  // follow their entries in control numbers.
  b.range(kPayEndPrompt, "Pay Ending Date:", "?MOD:PayEndFrom", "?MOD:PayEndTo", "@d1", 45, 156,
          "CALENDAR.ICO");
  b.range(kIssuePrompt, "Check Issue Date:", "?MOD:IssueDateFrom", "?MOD:IssueDateTo", "@d1", 45,
          172, "CALENDAR.ICO");
  b.add(kStatePrompt, ControlType::Prompt, "", "State:", 14, 188, 70, 10, "", kSelectionGroup);
  b.add(kState, ControlType::Entry, "?MOD:State", "", 90, 188, 20, 10, "@s2", kSelectionGroup);
  b.lookupButton(kStateLookup, "?LookupState", 112, 188, "LOOKUP.ICO");

  b.check(kNoSubtotals, "?MOD:NoSubtotals", " Suppress Subtotals", 10, 214, 150);
  b.check(kPageBreak, "?MOD:PageBreak", " Create Page Breaks after Subtotals", 10, 226, 150);
  b.check(kSsPc, "?MOD:SsPc", " Include Social Security %", 240, 214, 150);
  b.check(kInclRates, "?MOD:InclRates", " Include Earnings Rates", 240, 226, 150);
  // The CSV box stores "1" or "0" rather than Y/N, matching its int binding and applyCsv's test
  // for 1.
  ControlDef& csv =
      b.add(kCsvFile, ControlType::Check, "?MOD:CsvFile", "Create CSV File:", 10, 242, 76, 10);
  csv.value = "1";
  csv.offValue = "0";
  b.add(kCsvFolder, ControlType::Entry, "?MOD:CsvFolder", "", 90, 242, 200, 10, "@s80");
  b.add(kCsvFolderButton, ControlType::Button, "?LookupCsvFolder", "...", 292, 242, 14, 10);
  b.add(kCsvFolderHint, ControlType::String, "", "(E.G. C:\\DOCS\\QEVCSV)", 310, 242, 100, 10);
  b.add(kCsvFileName, ControlType::Entry, "?MOD:FileForCsv", "", 90, 256, 100, 10, "@s20");
  b.add(kCsvFileHint, ControlType::String, "", "(E.G. FILENAME.CSV)", 194, 256, 100, 10);

  b.add(kEmailGroup, ControlType::Group, "", "Email Options", 6, 270, 452, 28);
  b.check(kEmailPdf, "?MOD:EmailPdf", "Email on PDF", 14, 282, 64, kEmailGroup);
  b.add(kEmailPrompt, ControlType::Prompt, "", "To Email Address:", 90, 282, 66, 10, "",
        kEmailGroup);
  b.add(kEmailAddress, ControlType::Entry, "?MOD:EmailAddress", "", 158, 282, 250, 10, "@s100",
        kEmailGroup);

  b.add(kPrinterBox, ControlType::Box, "", "", 6, 302, 452, 14);
  b.add(kPrinterName, ControlType::String, "?LOC:PRINTERNAME", "", 10, 304, 300, 10, "@s40");

  // All five buttons share one row at y 326 and one size of 50 by 16, and each has its own message
  // text.
  auto button = [&](int feq, const char* text, int x, const char* msg) {
    ControlDef& c = b.add(feq, ControlType::Button, "", text, x, 326, 50, 16);
    c.msg = msg;
  };
  button(kPrint, " &Print", 10, "Print the check register");
  button(kPreview, "P&review", 66, "Preview the check register");
  button(kPdf, " P&DF", 122, "Write the check register to a PDF file");
  button(kCancel, "&Cancel", 290, "Close this window");
  button(kHelp, "&Help", 346, "Help on this window");
  return b.d;
}

}  // namespace travune
