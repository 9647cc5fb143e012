/*
 * Builds the window definition for the combined check register criteria. It starts from a criteria
 * window with one sheet and one tab, and puts the order, bank, range, status, type, CSV and e-mail
 * controls on that tab. Below them go a printer line and the Print, Preview, PDF, Cancel and Help
 * buttons. Each control takes its number from the Control enum, a use name that scripts and
 * handlers address it by, a picture that bounds what its entry holds, and a position and size in
 * window units.
 */
#include "quindle/register/register_window_def.h"

#include "common/window/window_controls.h"
#include "quindle/bank_window_support.h"
#include "runtime/ui/control_def_builder.h"

namespace quindle::regwin {

using rt::ui::ControlDef;
using rt::ui::ControlType;

rt::ui::WindowDef registerWindowDef() {
  rt::ui::WindowDef d = bankui::criteriaWindowDef("Check Register Report", 305, 288,
                                                  "ComboChkReg.htm", {kSheet, kTab, 297, 238});
  for (ControlDef& c : d.controls)
    if (c.feq == kSheet) c.flags.wizard = true;  // one tab: its header is not shown
  // The add calls below that pass no parent argument go through this helper, which is made for
  // kTab.
  cmn::TabControls add(d, kTab);
  // Check boxes store value when ticked and offValue when not, so code reading their variables
  // must compare against these strings: "Y"/"N" for the status, type and e-mail boxes, "1"/"0" for
  // the CSV box.
  auto check = [&](int feq, std::string use, std::string text, int x, int y, int w, int parent,
                   const char* on, const char* off) {
    ControlDef& c =
        add(feq, ControlType::Check, std::move(use), std::move(text), x, y, w, 10, "", parent);
    c.value = on;
    c.offValue = off;
  };

  add(kOrderPrompt, ControlType::Prompt, "", "Report Order:", 12, 22, 70, 10);
  ControlDef& order =
      add(kOrder, ControlType::DropList, "?MOD:REPORTORDER", "", 90, 22, 80, 12, "@s12");
  order.items = {"Payee Code", "Check Number", "Check Date"};
  order.tip = "Report Order Selection (Vendor Code or Check Number)";
  add(kBankPrompt, ControlType::Prompt, "", "Bank Account:", 12, 38, 70, 10);
  add(kBank, ControlType::Entry, "?MOD:BANK", "", 90, 38, 70, 10, "@s15");
  add(kBankLookup, ControlType::Button, "?LookupBank", "...", 162, 38, 12, 10);
  add(kVendPrompt, ControlType::Prompt, "", "Payee Code:", 12, 54, 70, 10);
  add(kVendFrom, ControlType::Entry, "?MOD:VENDCODEFROM", "", 90, 54, 50, 10, "@s9");
  add(kVendThrough, ControlType::Prompt, "", "Through", 150, 54, 35, 10);
  add(kVendTo, ControlType::Entry, "?MOD:VENDCODETO", "", 190, 54, 50, 10, "@s9");
  add(kCheckPrompt, ControlType::Prompt, "", "Check Number:", 12, 70, 70, 10);
  // @n09 shows nine zero-filled digits, so 103 appears as 000000103; a number of ten or more
  // digits cannot be shown in it.
  add(kCheckFrom, ControlType::Entry, "?MOD:CHECKFROM", "", 90, 70, 50, 10, "@n09");
  add(kCheckThrough, ControlType::Prompt, "", "Through", 150, 70, 35, 10);
  add(kCheckTo, ControlType::Entry, "?MOD:CHECKTO", "", 190, 70, 50, 10, "@n09");
  add(kDatePrompt, ControlType::Prompt, "", "Check Dates:", 12, 86, 70, 10);
  // Check dates use the same @d2 picture that the report prints check dates in.
  add(kDateFrom, ControlType::Entry, "?MOD:DATEFROM", "", 90, 86, 50, 10, "@d2");
  // Each calendar button starts just right of its date entry (90+50=140, 190+50=240), and is one
  // unit higher and two taller to hold its icon.
  add(kDateFromCalendar, ControlType::Button, "?CalendarFrom", "", 141, 85, 12, 12).icon =
      "CALENDAR.ICO";
  add(kDateThrough, ControlType::Prompt, "", "Through", 156, 86, 32, 10);
  add(kDateTo, ControlType::Entry, "?MOD:DATETO", "", 190, 86, 50, 10, "@d2");
  add(kDateToCalendar, ControlType::Button, "?CalendarTo", "", 241, 85, 12, 12).icon =
      "CALENDAR.ICO";

  add(kOptionalHeading, ControlType::String, "", "Optional Selection Criteria", 12, 104, 150, 10);
  add(kStatusGroup, ControlType::Group, "", "Check Status", 12, 116, 130, 48);
  check(kVoid, "?MOD:VOIDCHECK", " Void", 20, 128, 100, kStatusGroup, "Y", "N");
  check(kCleared, "?MOD:CLEARCHECK", " Cleared", 20, 140, 100, kStatusGroup, "Y", "N");
  check(kOutstanding, "?MOD:OUTSTCHECK", " Outstanding", 20, 152, 100, kStatusGroup, "Y", "N");
  add(kTypeGroup, ControlType::Group, "", "Check Types", 150, 116, 140, 48);
  check(kComputer, "?MOD:COMPUTERCHECK", " Computer Check", 158, 128, 120, kTypeGroup, "Y", "N");
  check(kManual, "?MOD:MANUALCHECK", " Handwritten/Manual Check", 158, 140, 128, kTypeGroup, "Y",
        "N");

  check(kCsvFile, "?MOD:CSVFILE", " Create CSV File:", 12, 170, 80, kTab, "1", "0");
  ControlDef& folder =
      add(kCsvFolder, ControlType::Entry, "?MOD:CSVFOLDER", "", 90, 170, 170, 10, "@s80");
  // The 80- and 20-character limits in these tips match the @s80 and @s20 pictures, so change each
  // tip with its picture.
  folder.tip = "Folder for this CSV file.  Up to 80 characters.";
  add(kCsvFolderButton, ControlType::Button, "?CSVFolder", "...", 262, 170, 12, 10);
  add(kCsvFolderNote, ControlType::String, "", "(E.G. C:\\DOCS\\QEVCSV)", 90, 181, 150, 9);
  ControlDef& name =
      add(kCsvName, ControlType::Entry, "?MOD:FILEFORCSV", "", 90, 192, 100, 10, "@s20");
  name.tip = "File name for this CSV file. Up to 20 characters.";
  add(kCsvNameNote, ControlType::String, "", "(E.G. FILENAME.CSV)", 195, 192, 90, 9);

  add(kEmailGroup, ControlType::Group, "", "Email Options", 12, 206, 280, 32);
  check(kEmailPdf, "?MOD:EMAILPDF", " Email on PDF", 20, 218, 70, kEmailGroup, "Y", "N");
  add(kEmailPrompt, ControlType::Prompt, "", "To Email Address", 95, 218, 60, 10, "", kEmailGroup);
  add(kEmailAddress, ControlType::Entry, "?MOD:EMAILADDRESS", "", 158, 218, 130, 10, "@s100",
      kEmailGroup);

  // These controls pass parent 0, unlike those above, and sit below the tab's area (y 246 and 266
  // against the tab's height of 238).
  add(kPrinterBox, ControlType::Box, "", "", 4, 246, 297, 14, "", 0);
  add(kPrinterName, ControlType::String, "?LOC:PRINTERNAME", "", 8, 248, 280, 10, "@s40", 0);
  // All five buttons share row 266 and a size of 50 by 16; only their number, label and x differ.
  // Scripts press them by these exact labels, leading space included.
  auto button = [&](int feq, const char* text, int x) {
    add(feq, ControlType::Button, "", text, x, 266, 50, 16, "", 0);
  };
  button(kPrint, " &Print", 6);
  button(kPreview, "P&review", 62);
  button(kPdf, "P&DF", 118);
  button(kCancel, "&Cancel", 190);
  button(kHelp, "&Help", 246);
  return d;
}

}  // namespace quindle::regwin
