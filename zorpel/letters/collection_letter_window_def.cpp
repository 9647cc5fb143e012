/*
 * Builds, once, the control layout of the "Print A/R Collection Letter" window: each control's
 * number, kind, bound variable, caption, position, size, picture and parent group. The layout is
 * made inside a function-local static on the first call, and every later call returns that same
 * object. The four looked-up ranges share one helper that places six controls under consecutive
 * numbers, with x positions derived from the entry width.
 */
#include "zorpel/letters/collection_letter_window_def.h"

#include "runtime/ui/control_def_builder.h"

namespace zorpel {

using rt::ui::ControlDef;
using rt::ui::ControlType;
using namespace letter_window;

namespace {

// Wraps addControl and also sets the picture and parent group; by default there is no picture and
// parent is 0.
ControlDef& add(rt::ui::WindowDef& d, int feq, ControlType type, std::string use, std::string text,
                int x, int y, int w, int h, std::string picture = "", int parent = 0) {
  ControlDef& c = rt::ui::addControl(d, feq, type, std::move(use), std::move(text), x, y, w, h);
  c.picture = std::move(picture);
  c.parent = parent;
  return c;
}

// A looked-up range: prompt, start entry and its lookup, "through", end entry and its lookup.
void lookupRange(rt::ui::WindowDef& d, int first, const char* prompt, const char* var,
                 const char* picture, int width, int y, const char* buttonText) {
  // The names come from var, e.g. "CustCode" binds "?MOD:StartCustCode" and "?MOD:EndCustCode",
  // and the buttons use "?LookupStartCustCode" and "?LookupEndCustCode".
  const std::string start = std::string("?MOD:Start") + var, end = std::string("?MOD:End") + var;
  add(d, first, ControlType::Prompt, "", prompt, 14, y, 70, 10, "", kOptionalGroup);
  // The controls take numbers first through first + 5, so the enum must list each range in this
  // order.
  add(d, first + 1, ControlType::Entry, start, "", 90, y, width, 10, picture, kOptionalGroup);
  // With width 50 the start button sits at x 142, "through" at 160, the end entry at 192 and the
  // end button at 244; with width 120 the end button reaches 384, inside the group's right edge at
  // 443.
  add(d, first + 2, ControlType::Button, std::string("?LookupStart") + var, buttonText, 92 + width,
      y, 12, 10, "", kOptionalGroup);
  add(d, first + 3, ControlType::Prompt, "", "through", 110 + width, y, 30, 10, "", kOptionalGroup);
  add(d, first + 4, ControlType::Entry, end, "", 142 + width, y, width, 10, picture,
      kOptionalGroup);
  add(d, first + 5, ControlType::Button, std::string("?LookupEnd") + var, buttonText,
      144 + 2 * width, y, 12, 10, "", kOptionalGroup);
  // Without a caption the buttons show the lookup icon.
  if (!*buttonText)
    for (ControlDef& c : d.controls)
      if (c.feq == first + 2 || c.feq == first + 5) c.icon = "LOOKUP.ICO";
}

}  // namespace

const rt::ui::WindowDef& collectionLetterWindowDef() {
  // Function-local static initialisation runs the lambda once, even when the first calls come from
  // more than one thread.
  static const rt::ui::WindowDef def = [] {
    rt::ui::WindowDef d;
    d.title = "Print A/R Collection Letter";
    d.w = 449;
    d.h = 297;
    d.icon = "TOLVEN9Q.ICO";
    d.help = "PrintCollectionLetter.HTM";
    add(d, kDatePrompt, ControlType::Prompt, "", "Letter Date:", 10, 10, 80, 10);
    add(d, kLetterDate, ControlType::Entry, "?MOD:LetterDate", "", 100, 10, 60, 10, "@d2");
    add(d, kDateCalendar, ControlType::Button, "?CallCalendarLetterDate", "", 164, 9, 14, 12).icon =
        "CALENDAR.ICO";
    add(d, kOrderPrompt, ControlType::Prompt, "", "Letter Order:", 10, 26, 80, 10);
    add(d, kOrder, ControlType::DropList, "?SOQ:ORDERDESCRIPTION", "", 100, 26, 100, 12).items = {
        "Customer Code", "Customer Name", "Sort Name", "Zip Code"};
    add(d, kClassPrompt, ControlType::Prompt, "", "Include Customers:", 10, 42, 80, 10);
    add(d, kClass, ControlType::DropList, "?OQ:OVERDUEDESCRIPTION", "", 100, 42, 130, 12, "@s25");
    // The group spans y 62 to 262, above the buttons at 272, and every optional control names it
    // as parent.
    add(d, kOptionalGroup, ControlType::Group, "", "Optional Selection Criteria", 6, 62, 437, 200);
    // The checkbox writes "Y" when ticked and "N" when cleared into its bound flag.
    ControlDef& min = add(d, kMin, ControlType::Check, "?MOD:MinBalanceFlag",
                          " Skip Overdue Balances Less Than", 14, 76, 150, 10, "", kOptionalGroup);
    min.value = "Y";
    min.offValue = "N";
    add(d, kMinAmount, ControlType::Entry, "?MOD:MinBalanceAmount", "", 170, 76, 70, 10, "@n-17.2",
        kOptionalGroup)
        .tip = "Minimum Balance Amount";
    add(d, kMinQuestion, ControlType::String, "", "?", 244, 76, 6, 10, "", kOptionalGroup);
    ControlDef& name = add(d, kNameAddress, ControlType::Check, "?MOD:PrintNameAddressFlag",
                           " Print Your Company's Name And Address On Each Letter?", 14, 92, 240,
                           10, "", kOptionalGroup);
    name.value = "Y";
    name.offValue = "N";
    add(d, kCyclePrompt, ControlType::Prompt, "", "Billing Cycle:", 14, 110, 70, 10, "",
        kOptionalGroup);
    add(d, kStartCycle, ControlType::Entry, "?MOD:StartBillingCycle", "", 90, 110, 20, 10, "@s2",
        kOptionalGroup);
    add(d, kCycleThrough, ControlType::Prompt, "", "through", 116, 110, 30, 10, "", kOptionalGroup);
    add(d, kEndCycle, ControlType::Entry, "?MOD:EndBillingCycle", "", 150, 110, 20, 10, "@s2",
        kOptionalGroup);
    // Only the Customer Name range gets the "..." caption; the other three ranges show the lookup
    // icon.
    lookupRange(d, kCodePrompt, "Customer Code:", "CustCode", "@s9", 50, 128, "");
    lookupRange(d, kNamePrompt, "Customer Name:", "CustomerName", "@s30", 120, 146, "...");
    lookupRange(d, kSortPrompt, "Sort Name:", "SortName", "@s30", 120, 164, "");
    lookupRange(d, kZipPrompt, "Zip Code:", "ZipCode", "@s10", 50, 182, "");
    // Every button is 50 by 16 on the bottom row, has no bound variable and carries its message
    // text.
    auto button = [&](int feq, const char* text, int x, const char* msg) {
      add(d, feq, ControlType::Button, "", text, x, 272, 50, 16).msg = msg;
    };
    // Test scripts press buttons by their exact caption, leading space included, so changing a
    // caption breaks those scripts.
    button(kPrint, " &Print", 10, "Print the collection letters");
    button(kPreview, "P&review", 66, "Preview the collection letters");
    button(kPdf, " P&DF", 122, "Write the collection letters to a PDF file");
    button(kCancel, "&Cancel", 290, "Close this window");
    button(kHelp, "&Help", 346, "Help on this window");
    return d;
  }();
  return def;
}

}  // namespace zorpel
