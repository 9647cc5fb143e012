/*
 * Builds the definitions of the two bank file criteria windows with one Builder that adds controls
 * one after another into `d`. Each window sets its size, title, icon and help page, then calls the
 * shared pieces: the sheet with its one tab and the account row, the date row, the e-mail row and
 * the button row. Between these it adds its own prompts, entries, notes and drop lists. Every
 * control goes on the tab unless the call names another parent.
 */
#include "quindle/bankfiles/bank_file_window_def.h"

#include "runtime/ui/control_def_builder.h"

namespace quindle::bankwin {

using rt::ui::ControlDef;
using rt::ui::ControlType;

namespace {

// Holds the definition being built; the window's width and height must be set before account() and
// buttons(), which size and place controls from them.
struct Builder {
  rt::ui::WindowDef d;
  // Fills the fields every control has and defaults the parent to the tab. It returns the new
  // control so the caller can set its items, icon, flags or values at once.
  ControlDef& add(int feq, ControlType type, std::string use, std::string text, int x, int y, int w,
                  int h, std::string picture = "", int parent = kTab) {
    ControlDef& c = rt::ui::addControl(d, feq, type, std::move(use), std::move(text), x, y, w, h);
    c.picture = std::move(picture);
    c.parent = parent;
    return c;
  }
  // A prompt at x 12, 150 wide, with its list at x 165; the list is 40 wide unless given a width,
  // as the 70 used for the longer "AP and PAY" choices.
  void dropList(int prompt, const char* promptText, int feq, std::string use,
                std::vector<std::string> items, int y, int width = 40) {
    add(prompt, ControlType::Prompt, "", promptText, 12, y, 150, 10);
    add(feq, ControlType::DropList, std::move(use), "", 165, y, width, 12).items = std::move(items);
  }
  // The sheet of one tab, its header hidden, and the account with its lookup.
  void account(int accountY) {
    // Parent 0 puts the sheet on the window itself. It fills the window less 4 on each side and
    // leaves 34 at the bottom for the buttons: for the text window, 311 by 231 gives a sheet of
    // 303 by 197 ending at y 201, above buttons at 207.
    add(kSheet, ControlType::Sheet, "", "", 4, 4, d.w - 8, d.h - 34, "", 0).flags.wizard = true;
    add(kTab, ControlType::Tab, "", "Criteria", 0, 0, 0, 0, "", kSheet);
    add(kAccountPrompt, ControlType::Prompt, "", "Bank's G/L Account Number:", 12, accountY, 110,
        10);
    add(kAccount, ControlType::Entry, "?MOD:BANKACCOUNT", "", 125, accountY, 70, 10, "@s15");
    add(kAccountLookup, ControlType::Button, "?LookupAccount", "...", 197, accountY, 12, 10);
  }
  // The date range with calendar buttons.
  void dates(int dateY, const char* datePrompt) {
    add(kDatePrompt, ControlType::Prompt, "", datePrompt, 12, dateY, 60, 10);
    add(kDateFrom, ControlType::Entry, "?MOD:DATEFROM", "", 75, dateY, 50, 10, "@d2");
    // The calendar button starts one unit higher and is 12 high, so it spans the 10-high entry
    // beside it.
    add(kDateFromCalendar, ControlType::Button, "?CalendarFrom", "", 126, dateY - 1, 12, 12).icon =
        "CALENDAR.ICO";
    add(kDateThrough, ControlType::Prompt, "", "Through", 145, dateY, 32, 10);
    add(kDateTo, ControlType::Entry, "?MOD:DATETO", "", 180, dateY, 50, 10, "@d2");
    add(kDateToCalendar, ControlType::Button, "?CalendarTo", "", 231, dateY - 1, 12, 12).icon =
        "CALENDAR.ICO";
  }
  void email(int y, const char* text) {
    // The box stores "Y" when checked and "N" when not.
    ControlDef& c = add(kEmailFile, ControlType::Check, "?LOC:EMAILFILE", text, 12, y, 70, 10);
    c.value = "Y";
    c.offValue = "N";
    add(kEmailAddress, ControlType::Entry, "?LOC:EMAILADDRESS", "", 85, y, 150, 10, "@s100");
    add(kEmailNote, ControlType::String, "", "(Email Address)", 239, y, 56, 10);
  }
  void buttons() {
    // The row sits 24 above the bottom, 207 in the text window and 234 in the CSV one; 16-high
    // buttons leave 8 below them.
    const int y = d.h - 24;
    // Parent 0 keeps the buttons on the window, outside the sheet.
    add(kPreview, ControlType::Button, "", "P&review", 10, y, 50, 16, "", 0);
    add(kOk, ControlType::Button, "", "&OK", 66, y, 50, 16, "", 0).flags.defaultButton = true;
    add(kCancel, ControlType::Button, "", "&Cancel", 122, y, 50, 16, "", 0);
    // Help is placed from the right edge, so it stays 10 from it whatever the window's width.
    add(kHelp, ControlType::Button, "", "&Help", d.w - 60, y, 50, 16, "", 0);
  }
};

}  // namespace

rt::ui::WindowDef bankTextFileWindowDef() {
  Builder b;
  b.d.title = "Criteria For Bank ASCII File";
  b.d.w = 311;
  b.d.h = 231;
  b.d.icon = "TOLVEN9Q.ICO";
  b.d.help = "ASCIICheckFile.htm";
  b.account(22);
  b.dates(38, "Dates:");
  b.add(kFileNamePrompt, ControlType::Prompt, "", "TXT File Name:", 12, 54, 60, 10);
  // "@s8" holds the typed name to 8 characters; the notes below say what the window adds to it.
  b.add(kFileName, ControlType::Entry, "?LOC:FILENAME", "", 75, 54, 50, 10, "@s8");
  b.add(kNote1, ControlType::String, "",
        "Note: The Date To will be added to this name and a TXT extension will be used.", 12, 67,
        290, 9);
  b.add(kNote2, ControlType::String, "",
        "For example, a file name of BANK created on 12/31/16 will be named:", 12, 76, 290, 9);
  b.add(kNote3, ControlType::String, "",
        "BANK123116.TXT.  The file will be created in the QEVR8DAT folder.", 12, 85, 290, 9);
  b.add(kNote4, ControlType::String, "",
        "If a file with the same name already exists, records will be added to the end.", 12, 94,
        290, 9);
  b.dropList(kExcludePrompt, "Exclude Direct Pay/ACH/Direct Deposit:", kExclude, "?LOC:EXCLDDDP",
             {"Y", "N"}, 110);
  b.dropList(kWhatPrompt, "Records to Write:", kWhat, "?MOD:WHATTOWRITE",
             {"AP and PAY", "AP Only", "PAY Only"}, 126, 70);
  b.dropList(kTotalPrompt, "Write Total:", kTotal, "?MOD:WRITETOTAL", {"Y", "N"}, 142);
  b.dropList(kVoidsPrompt, "Include Voids:", kVoids, "?MOD:INCLUDEVOIDS", {"Y", "N"}, 158);
  b.email(178, " Email File To:");
  b.buttons();
  return b.d;
}

rt::ui::WindowDef bankCsvFileWindowDef() {
  Builder b;
  b.d.title = "Criteria For Bank CSV File";
  b.d.w = 303;
  b.d.h = 258;
  b.d.icon = "TOLVEN9Q.ICO";
  b.d.help = "CreateBankCSV.htm";
  b.account(22);
  // The routing source comes between the account and the dates, on the screen and in Tab order.
  b.dropList(kRoutingPrompt, "Use Routing/Transit # From Direct Deposit/Pay Record in:", kRouting,
             "?MOD:BANKRECTOUSE", {"Accts Payable", "Payroll"}, 38, 70);
  // dropList added the prompt and then the list, so the last control is the list: it moves to x
  // 215 to make room for the long prompt.
  b.d.controls.back().x = 215;
  // The prompt, one before the list, is widened to 200 so its text fits before the list.
  b.d.controls[b.d.controls.size() - 2].w = 200;
  b.dates(56, "Check Dates:");
  b.add(kCheckPrompt, ControlType::Prompt, "", "Check Numbers:", 12, 72, 60, 10);
  // A check number typed as text is read as a number: what is not one is refused, not taken as
  // blank (every check). It shows as a check number reads, without thousands separators.
  b.add(kCheckFrom, ControlType::Entry, "?MOD:CHKNOFROM", "", 75, 72, 50, 10, "@n_9b");
  b.add(kCheckThrough, ControlType::Prompt, "", "Through", 145, 72, 32, 10);
  b.add(kCheckTo, ControlType::Entry, "?MOD:CHKNOTO", "", 180, 72, 50, 10, "@n_9b");
  b.add(kCheckNote, ControlType::String, "", "(Leave check number range blank for all.)", 75, 84,
        200, 9);
  b.dropList(kTransTypePrompt, "Write as this Transaction Type:", kTransType, "?MOD:TRANSTYPE",
             {"320", "370", "430", "525", "620", "630", "640"}, 98);
  b.dropList(kExcludePrompt, "Exclude Direct Pay/ACH/Direct Deposit:", kExclude, "?LOC:EXCLDDDP",
             {"Y", "N"}, 114);
  // Unlike the text window's list, this one offers "N" first.
  b.dropList(kVoidsPrompt, "Include Void Checks:", kVoids, "?LOC:INCLVOIDS", {"N", "Y"}, 130);
  b.dropList(kWhatPrompt, "Records to Write:", kWhat, "?MOD:WHATTOWRITE",
             {"AP and PAY", "AP Only", "PAY Only"}, 146, 70);
  b.add(kFileNamePrompt, ControlType::Prompt, "", "CSV File Name:", 12, 164, 60, 10);
  // "@s12" allows a name of 12 characters with its extension, as the note beside it shows.
  b.add(kFileName, ControlType::Entry, "?LOC:FILENAME", "", 75, 164, 70, 10, "@s12");
  b.add(kNote1, ControlType::String, "", "12 characters, i.e.: BANKFILE.CSV", 150, 164, 140, 9);
  b.add(kNote2, ControlType::String, "",
        "File will be written to the QEVR8DAT folder, and will replace any existing file", 12, 178,
        285, 9);
  b.add(kNote3, ControlType::String, "", "with the same name.", 12, 187, 285, 9);
  b.email(202, "Email File to:");
  b.buttons();
  return b.d;
}

}  // namespace quindle::bankwin
