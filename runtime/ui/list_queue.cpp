/*
 * Holds a list control's rows and the flat, 1-based field numbering a script uses to read and
 * write them. Numbers follow the ListFormat queue fields, then the hidden fields, then MARK and
 * VIEWPOSITION. resolve maps a number to a part and index, and get, set and fieldName all go
 * through it. QueueListSource formats a cell's value with its column's picture for display.
 */
#include "runtime/ui/list_queue.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "runtime/core/picture.h"

namespace rt::ui {

namespace {
std::string upperAscii(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}
}  // namespace

// Cuts the tip to kTipLength characters before storing; cells.at throws std::out_of_range for a
// bad column.
void ListRow::setTip(std::size_t column, std::string tip) {
  if (tip.size() > kTipLength) tip.resize(kTipLength);
  cells.at(column).tip = std::move(tip);
}

// Gives every cell the same normal background and resets its other three colours to
// kDefaultColour.
void ListRow::shade(long normalBg) {
  for (ListCell& c : cells) {
    c.normalFg = kDefaultColour;
    c.selectedFg = kDefaultColour;
    c.selectedBg = kDefaultColour;
    c.normalBg = normalBg;
  }
}

ListQueue::ListQueue(ListFormat format, std::vector<std::string> columnNames,
                     std::vector<std::string> hiddenNames)
    : format_(std::move(format)),
      columnNames_(std::move(columnNames)),
      hiddenNames_(std::move(hiddenNames)) {
  // One name per format column is required because fieldName indexes columnNames_ by column.
  if (columnNames_.size() != format_.columns.size())
    throw std::invalid_argument("list queue: " + std::to_string(columnNames_.size()) +
                                " names for " + std::to_string(format_.columns.size()) +
                                " columns");
}

// Rows given to add, insert or put should be sized like this one, because get and set index cells
// and hidden without bounds checks.
ListRow ListQueue::blankRow() const {
  ListRow r;
  r.cells.resize(columnNames_.size());
  r.hidden.resize(hiddenNames_.size());
  return r;
}

void ListQueue::add(ListRow row) {
  rows_.push_back(std::move(row));
}
void ListQueue::insert(std::size_t at, ListRow row) {
  // An index past the end appends.
  rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(std::min(at, rows_.size())),
               std::move(row));
}
void ListQueue::put(std::size_t i, ListRow row) {
  rows_.at(i) = std::move(row);
}
void ListQueue::remove(std::size_t i) {
  if (i >= rows_.size()) throw std::out_of_range("list queue row");
  rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(i));
}

int ListQueue::fieldCount() const {
  return format_.queueFieldCount() + static_cast<int>(hiddenNames_.size()) + 2;
}

// Example: a '*' column and a plain one give fields 1-5 and 6. With one hidden name, 7 is that
// field, 8 MARK and 9 VIEWPOSITION. Offsets 1 to 4 into a coloured column become the Part of that
// number; any further offset is the tip.
ListQueue::FieldRef ListQueue::resolve(int number) const {
  if (number < 1 || number > fieldCount()) throw std::out_of_range("list queue field");
  for (std::size_t c = 0; c < format_.columns.size(); ++c) {
    const ListColumn& col = format_.columns[c];
    int off = number - col.queueField;
    if (off < 0 || off >= queueFieldsOf(col)) continue;
    if (off == 0) return {Part::Value, c};
    if (col.colourFields && off <= 4) return {static_cast<Part>(off), c};
    return {Part::Tip, c};
  }
  int rest = number - format_.queueFieldCount() - 1;
  if (rest < static_cast<int>(hiddenNames_.size())) return {Part::Hidden, std::size_t(rest)};
  if (rest == static_cast<int>(hiddenNames_.size())) return {Part::Mark, 0};
  return {Part::ViewPos, 0};
}

std::string ListQueue::fieldName(int number) const {
  FieldRef f = resolve(number);
  switch (f.part) {
    case Part::Value:
      return columnNames_[f.index];
    case Part::NormalFg:
      return columnNames_[f.index] + "_NORMALFG";
    case Part::NormalBg:
      return columnNames_[f.index] + "_NORMALBG";
    case Part::SelectedFg:
      return columnNames_[f.index] + "_SELECTEDFG";
    case Part::SelectedBg:
      return columnNames_[f.index] + "_SELECTEDBG";
    case Part::Tip:
      return columnNames_[f.index] + "_TIP";
    case Part::Hidden:
      return hiddenNames_[f.index];
    case Part::Mark:
      return "MARK";
    case Part::ViewPos:
      return "VIEWPOSITION";
  }
  return {};
}

int ListQueue::fieldNumber(const std::string& name) const {
  std::string want = upperAscii(name);
  // Compares case-insensitively over every field number; the first match wins, and 0 means none.
  for (int n = 1; n <= fieldCount(); ++n)
    if (upperAscii(fieldName(n)) == want) return n;
  return 0;
}

// Unlike resolve, returns nullopt rather than throwing for an out-of-range number, and maps only
// value fields to a 0-based column.
std::optional<std::size_t> ListQueue::columnOfField(int number) const {
  if (number < 1 || number > fieldCount()) return std::nullopt;
  FieldRef f = resolve(number);
  if (f.part != Part::Value) return std::nullopt;
  return f.index;
}

rt::Value ListQueue::get(std::size_t rowIndex, int field) const {
  const ListRow& r = rows_.at(rowIndex);
  FieldRef f = resolve(field);
  switch (f.part) {
    case Part::Value:
      return r.cells[f.index].value;
    case Part::NormalFg:
      return r.cells[f.index].normalFg;
    case Part::NormalBg:
      return r.cells[f.index].normalBg;
    case Part::SelectedFg:
      return r.cells[f.index].selectedFg;
    case Part::SelectedBg:
      return r.cells[f.index].selectedBg;
    case Part::Tip:
      return r.cells[f.index].tip;
    case Part::Hidden:
      return r.hidden[f.index];
    case Part::Mark:
      return r.mark ? 1 : 0;
    case Part::ViewPos:
      return r.viewPosition;
  }
  return {};
}

// Colours store the value's integer and Mark its truth. The tip and view position are cut to their
// length limits.
void ListQueue::set(std::size_t rowIndex, int field, const rt::Value& v) {
  ListRow& r = rows_.at(rowIndex);
  FieldRef f = resolve(field);
  switch (f.part) {
    case Part::Value:
      r.cells[f.index].value = v;
      break;
    case Part::NormalFg:
      r.cells[f.index].normalFg = static_cast<long>(v.toInt());
      break;
    case Part::NormalBg:
      r.cells[f.index].normalBg = static_cast<long>(v.toInt());
      break;
    case Part::SelectedFg:
      r.cells[f.index].selectedFg = static_cast<long>(v.toInt());
      break;
    case Part::SelectedBg:
      r.cells[f.index].selectedBg = static_cast<long>(v.toInt());
      break;
    case Part::Tip:
      r.setTip(f.index, v.toString());
      break;
    case Part::Hidden:
      r.hidden[f.index] = v;
      break;
    case Part::Mark:
      r.mark = v.isTrue();
      break;
    case Part::ViewPos: {
      std::string s = v.toString();
      if (s.size() > kViewPositionLength) s.resize(kViewPositionLength);
      r.viewPosition = std::move(s);
      break;
    }
  }
}

std::string QueueListSource::cellText(int row, int column) const {
  // row and column are 1-based, and anything outside gives an empty string. The picture is stored
  // without its '@', so one is put back before formatting.
  if (row < 1 || row > rowCount() || column < 1 || column > columnCount()) return {};
  const rt::Value& v = queue_.row(static_cast<std::size_t>(row - 1))
                           .cells[static_cast<std::size_t>(column - 1)]
                           .value;
  const std::string& pic = queue_.format().columns[static_cast<std::size_t>(column - 1)].picture;
  return rt::format(v, "@" + pic);
}

}  // namespace rt::ui
