#pragma once
// Parser of a list control's format string: one column description after another, each a width,
// a justification with an optional indent, column flags, a header between tildes, a display
// picture between @ signs, a tip, a colour set and an optional line break. Columns may be
// bracketed into groups that carry their own flags and header.
// Plain values and a pure function: safe to use from any thread.

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/ui/ui_export.h"

namespace rt::ui {

// Thrown for a format string that does not follow the syntax; what() names the offset.
class RT_UI_API ListFormatError : public std::runtime_error {
 public:
  ListFormatError(const std::string& what, std::size_t offset);
  std::size_t offset() const { return offset_; }

 private:
  std::size_t offset_;
};

enum class Justify { Left, Right, Centre, Decimal };

// The four colours of E(normal fg, normal bg, selected fg, selected bg); an empty slot keeps
// the list's default.
struct ListColours {
  std::optional<long> normalFg, normalBg, selectedFg, selectedBg;
};

struct ListColumn {
  int width = 0;  // dialog units
  Justify justify = Justify::Left;
  int indent = 0;                         // from the left for L and C, from the right for R and D
  bool rightBorder = false;               // |
  bool underline = false;                 // _
  bool fixed = false;                     // F: stays in place when the list scrolls sideways
  bool resizable = false;                 // M
  bool colourFields = false;              // *: four colour fields follow the value in the queue
  bool tipField = false;                  // P: a tip field follows the colour fields in the queue
  std::string header;                     // text between tildes ("" when none)
  Justify headerJustify = Justify::Left;  // defaults to the column's justification
  int headerIndent = 0;
  std::string picture;     // between @ signs, without them ("s30", "n09B", "D1")
  std::string tip;         // Q'...': the column's own tip
  ListColours colours;     // E(...)
  bool lineBreak = false;  // trailing /: the next column starts a new line of the row
  int group = -1;          // index into ListFormat::groups, -1 outside any group
  int queueField = 0;      // 1-based number of the column's value field in the queue
};

struct ListGroup {
  int firstColumn = 0;
  int lastColumn = 0;  // inclusive
  bool rightBorder = false;
  bool underline = false;
  bool fixed = false;
  bool resizable = false;
  std::string header;
  Justify headerJustify = Justify::Left;
  int headerIndent = 0;
};

struct RT_UI_API ListFormat {
  std::vector<ListColumn> columns;
  std::vector<ListGroup> groups;

  // Number of queue fields the columns occupy: value, colours and tip of each.
  int queueFieldCount() const;
};

RT_UI_API ListFormat parseListFormat(const std::string& format);

// Number of queue fields one column occupies (1 + 4 with colours + 1 with a tip field).
int queueFieldsOf(const ListColumn& column);

}  // namespace rt::ui
