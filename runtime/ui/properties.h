#pragma once
// Named properties of windows and controls, and the numeric property codes that window
// procedures use, mapped onto those names.
//
// Every control (and the window itself, field number 0) carries a PropertySet: values keyed by
// name and an index (list columns and styles use the index; plain properties use 0). A few
// names are "live": the runtime computes them from the control's state instead of storing them
// (Text, Type, Disable, Hide, Visible, Required, ReadOnly, Choice, Selected); Window::property
// and Window::setProperty route those to the control. Setting a property of a control that does
// not exist does nothing; reading one gives Null.
//
// Numeric codes whose meaning this runtime chose itself are marked "(chosen)"; the rest follow
// their documented use by the window helpers (tab-stop navigation, highlighting, column sizing).
// Thread-safety: a PropertySet belongs to its window's thread; not guarded.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "runtime/core/value.h"
#include "runtime/ui/ui_export.h"

namespace rt::ui {

namespace prop {
// Window and control.
inline constexpr std::string_view Text = "Text";            // 31744: window title / control text
inline constexpr std::string_view Type = "Type";            // 31745: ControlType number (read only)
inline constexpr std::string_view Xpos = "Xpos";            // 31746
inline constexpr std::string_view Ypos = "Ypos";            // 31747
inline constexpr std::string_view Width = "Width";          // 31748
inline constexpr std::string_view Height = "Height";        // 31749
inline constexpr std::string_view FontName = "FontName";    // 31760
inline constexpr std::string_view FontSize = "FontSize";    // 31761
inline constexpr std::string_view FontColor = "FontColor";  // 31762
inline constexpr std::string_view FontStyle = "FontStyle";  // 31763: weight, 700 = bold
inline constexpr std::string_view Background = "Background";  // 31994: fill colour, -1 default
inline constexpr std::string_view Disable = "Disable";        // 31257
inline constexpr std::string_view Visible = "Visible";    // 31911 (read: shown and parents shown)
inline constexpr std::string_view Hide = "Hide";          // 31845 (chosen): 1 hidden, 0 shown
inline constexpr std::string_view Required = "Required";  // 31868
inline constexpr std::string_view ReadOnly = "ReadOnly";
inline constexpr std::string_view Tip = "Tip";  // tool tip text
inline constexpr std::string_view Msg = "Msg";  // status-bar text
// 31874 (chosen): a control's own help keyword; empty, its window's help topic applies. Window
// procedures clear it on their Help button, whose tool tip stays as the structure gives it.
inline constexpr std::string_view HelpKeyword = "HelpKeyword";
inline constexpr std::string_view Use = "Use";                // 31248 (chosen): use name bound
inline constexpr std::string_view Choice = "Choice";          // selected item/row, 1-based, 0 none
inline constexpr std::string_view Timer = "Timer";            // window: hundredths of a second
inline constexpr std::string_view LineHeight = "LineHeight";  // 31997: list line height
inline constexpr std::string_view Items = "Items";            // FROM items joined by '|'
// Text controls: 31238 (chosen) single-line text; Up and Down leave such a control.
inline constexpr std::string_view SingleLine = "SingleLine";
// Combo: 31250 (chosen) field number of its drop-down part (the combo itself here).
inline constexpr std::string_view DropFeq = "DropFeq";
// Sheet: 30980 (chosen) tabs drawn in the window's style (no effect headless).
inline constexpr std::string_view NoTheme = "NoTheme";
// Button (chosen): the button cancels its window (the window manager marks the one its procedure
// answers with the cancelled response): pressed, it gives up text that the control with the
// focus refused instead of being kept from it, and a front end hands it no text still typed.
inline constexpr std::string_view Cancels = "Cancels";
// Entry (chosen): the window's procedure answers a refusal of the text typed in it itself (a
// date entry opens the date picker): its Rejected event comes without the refusal's box.
inline constexpr std::string_view OwnRefusal = "OwnRefusal";
// Entry (chosen): Tab and Shift+Tab accept it (its Accepted event) though nothing was typed into
// it, where its procedure asks for a value it lacks as it is accepted (an empty date entry opens
// the date picker); any other way of leaving it leaves its value alone.
inline constexpr std::string_view AcceptedOnTab = "AcceptedOnTab";
// Window: 31308 (chosen) the window is set up and may be shown (the front end shows it).
inline constexpr std::string_view Ready = "Ready";
// Edit-in-place controls: 31752 (chosen) select all text when the control gets the focus;
// 31881 (chosen) upper case; 31834 (chosen) capitalise words; 31756 (chosen) drop button
// shown; 31757 (chosen) drop list opens with the focus.
inline constexpr std::string_view SelectAll = "SelectAll";
inline constexpr std::string_view Upper = "Upper";
inline constexpr std::string_view Cap = "Cap";
inline constexpr std::string_view DropButton = "DropButton";
inline constexpr std::string_view DropOnFocus = "DropOnFocus";
// Window, read only: 31318 / 31319 the next / previous tab stop after the focused control.
inline constexpr std::string_view NextTabStop = "NextTabStop";
inline constexpr std::string_view PrevTabStop = "PrevTabStop";
// List, set by the front end or the script before a double-click event: 31782 mouse-down zone
// (1 = data area, 2 = header, 0 = elsewhere), 31779 mouse-down column (1-based).
inline constexpr std::string_view MouseDownZone = "MouseDownZone";
inline constexpr std::string_view MouseDownField = "MouseDownField";
// List edited in place, set by the list's EIPMANAGER while an edit is open (0 / "" otherwise):
// the page row (1-based) and list column (1-based) of the open editor, the editor's text as
// typed so far, and 1 when the first key typed replaces that text. Front ends draw the editor.
inline constexpr std::string_view EditRow = "EditRow";
inline constexpr std::string_view EditColumn = "EditColumn";
inline constexpr std::string_view EditText = "EditText";
inline constexpr std::string_view EditReplace = "EditReplace";
// And while such an edit is open: the choices of a drop-down editor joined by '|' ("" for an
// entry), and 1 when the editor has a lookup that Alt+Down opens (a date picker, say).
inline constexpr std::string_view EditChoices = "EditChoices";
inline constexpr std::string_view EditLookup = "EditLookup";
// List that loads a page of its file at a time, set by its BROWSECLASS after each page load:
// the rows of the file (in the list's order and filter) before the page's first row, and the
// rows in all; both absent when the list cannot count them. Front ends place the thumb by them.
inline constexpr std::string_view PageFirstRow = "PageFirstRow";
inline constexpr std::string_view FileRows = "FileRows";
// Rows a list control shows at once, as its front end draws them (its height less its headers,
// in rows); absent where no front end has measured the list. A BROWSECLASS loads pages of it.
inline constexpr std::string_view VisibleRows = "VisibleRows";
// Character sets: 31289 of a list, 31290 of a string control.
inline constexpr std::string_view ListCharSet = "ListCharSet";
inline constexpr std::string_view CharSet = "CharSet";
// Message-box windows (message_box_window.h): the window is marked MessageBox = 1 and each of its
// buttons carries the Answer the box returns when it is pressed.
inline constexpr std::string_view MessageBox = "MessageBox";
inline constexpr std::string_view Answer = "Answer";
// List columns (index = column number, 1-based).
inline constexpr std::string_view ColumnResizable = "ColumnResizable";          // 32257
inline constexpr std::string_view ColumnHeader = "ColumnHeader";                // 32259
inline constexpr std::string_view ColumnWidth = "ColumnWidth";                  // 32260
inline constexpr std::string_view ColumnPicture = "ColumnPicture";              // 32261
inline constexpr std::string_view ColumnExists = "ColumnExists";                // 32266
inline constexpr std::string_view ColumnGroup = "ColumnGroup";                  // 32269
inline constexpr std::string_view ColumnFieldNo = "ColumnFieldNo";              // 32270
inline constexpr std::string_view ColumnLeftOffset = "ColumnLeftOffset";        // 32273 data indent
inline constexpr std::string_view ColumnRightOffset = "ColumnRightOffset";      // 32275
inline constexpr std::string_view ColumnCenterOffset = "ColumnCenterOffset";    // 32277
inline constexpr std::string_view ColumnDecimalOffset = "ColumnDecimalOffset";  // 32279
inline constexpr std::string_view HeaderLeftOffset = "HeaderLeftOffset";        // 32281
inline constexpr std::string_view HeaderRightOffset = "HeaderRightOffset";      // 32283
inline constexpr std::string_view HeaderCenterOffset = "HeaderCenterOffset";    // 32285
inline constexpr std::string_view HeaderDecimalOffset = "HeaderDecimalOffset";  // 32287
inline constexpr std::string_view ColumnIcon = "ColumnIcon";                    // 32288
inline constexpr std::string_view ColumnColor = "ColumnColor";                  // 32289
inline constexpr std::string_view ColumnCellStyle = "ColumnCellStyle";          // 32300
inline constexpr std::string_view GroupWidth = "GroupWidth";                    // 32324
// List styles (index = style number).
inline constexpr std::string_view StyleFontName = "StyleFontName";    // 32016
inline constexpr std::string_view StyleFontSize = "StyleFontSize";    // 32017
inline constexpr std::string_view StyleFontStyle = "StyleFontStyle";  // 32019
inline constexpr std::string_view StyleCharSet = "StyleCharSet";      // 32025
}  // namespace prop

// The property name of a numeric code; nullopt for a code this runtime does not know (such a
// property is still stored, under the name "#<code>").
std::optional<std::string_view> propertyName(int code);
// The name to store a code under: propertyName or "#<code>".
std::string propertyKey(int code);

// Stored properties of one control or window.
class RT_UI_API PropertySet {
 public:
  rt::Value get(std::string_view name, int index = 0) const;
  bool has(std::string_view name, int index = 0) const;
  void set(std::string_view name, const rt::Value& v, int index = 0);
  void erase(std::string_view name, int index = 0);

 private:
  std::map<std::pair<std::string, int>, rt::Value, std::less<>> values_;
};

}  // namespace rt::ui
