#pragma once
// The rows a list control shows. For each column of the list format, in order: the value, then
// (for a column with colour fields) the four colours NORMALFG, NORMALBG, SELECTEDFG,
// SELECTEDBG, then (for a column with a tip field) its tip of up to 80 characters. After the
// columns come record fields loaded but not shown, then MARK and VIEWPOSITION.
// Fields are numbered from 1 in that order, as list formats and edit-in-place editors count them.
// Thread-safety: none; owned and used by the window procedure's thread.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/value.h"
#include "runtime/ui/control.h"
#include "runtime/ui/list_format.h"
#include "runtime/ui/ui_export.h"

namespace rt::ui {

inline constexpr long kDefaultColour = -1;
inline constexpr std::size_t kTipLength = 80;
inline constexpr std::size_t kViewPositionLength = 1024;

struct ListCell {
  rt::Value value;
  long normalFg = kDefaultColour;
  long normalBg = kDefaultColour;
  long selectedFg = kDefaultColour;
  long selectedBg = kDefaultColour;
  std::string tip;  // kept clipped to 80 characters
};

struct RT_UI_API ListRow {
  std::vector<ListCell> cells;    // one per column
  std::vector<rt::Value> hidden;  // loaded, not shown
  bool mark = false;              // MARK
  std::string viewPosition;       // VIEWPOSITION: the row's position in its view

  void setTip(std::size_t column, std::string tip);
  // Every colour of every cell: normal background `normalBg`, the rest default.
  void shade(long normalBg);
};

class RT_UI_API ListQueue {
 public:
  // columnNames: one per format column ("COA:ACCOUNTNUMBER"); hiddenNames: fields after them.
  ListQueue(ListFormat format, std::vector<std::string> columnNames,
            std::vector<std::string> hiddenNames = {});

  const ListFormat& format() const { return format_; }
  std::size_t columnCount() const { return columnNames_.size(); }
  std::size_t hiddenCount() const { return hiddenNames_.size(); }
  const std::string& columnName(std::size_t column) const { return columnNames_.at(column); }

  // A row of the queue's shape with empty values and default colours.
  ListRow blankRow() const;

  // Rows (0-based index here; the list's own selection counts from 1).
  std::size_t size() const { return rows_.size(); }
  bool empty() const { return rows_.empty(); }
  const ListRow& row(std::size_t i) const { return rows_.at(i); }
  ListRow& row(std::size_t i) { return rows_.at(i); }
  void add(ListRow row);
  void insert(std::size_t at, ListRow row);
  void put(std::size_t i, ListRow row);
  void remove(std::size_t i);
  void clear() { rows_.clear(); }

  // Field numbers: value, colour and tip fields of the columns, the hidden fields, MARK and
  // VIEWPOSITION, from 1. Names: "COA:ACCOUNTNUMBER", "COA:ACCOUNTNUMBER_NORMALBG",
  // "INCL:ITEMCLASS_TIP", hidden names, "MARK", "VIEWPOSITION" (case-insensitive).
  int fieldCount() const;
  std::string fieldName(int number) const;
  int fieldNumber(const std::string& name) const;  // 0 when unknown
  // Column whose value field has this number; nullopt for a colour, tip or other field.
  std::optional<std::size_t> columnOfField(int number) const;
  rt::Value get(std::size_t rowIndex, int field) const;
  void set(std::size_t rowIndex, int field, const rt::Value& v);

 private:
  enum class Part { Value, NormalFg, NormalBg, SelectedFg, SelectedBg, Tip, Hidden, Mark, ViewPos };
  struct FieldRef {
    Part part;
    std::size_t index;  // column or hidden field
  };
  FieldRef resolve(int number) const;

  ListFormat format_;
  std::vector<std::string> columnNames_;
  std::vector<std::string> hiddenNames_;
  std::vector<ListRow> rows_;
};

// Shows a list queue in a list control: one column per format column, each cell formatted with
// its column's picture. Holds a reference: the queue must outlive the control's use of it.
class RT_UI_API QueueListSource : public ListSource {
 public:
  explicit QueueListSource(const ListQueue& queue) : queue_(queue) {}
  int rowCount() const override { return static_cast<int>(queue_.size()); }
  int columnCount() const override { return static_cast<int>(queue_.columnCount()); }
  std::string cellText(int row, int column) const override;
  // The rows with their colour and tip fields, for a front end that paints them.
  const ListQueue& queue() const { return queue_; }

 private:
  const ListQueue& queue_;
};

}  // namespace rt::ui
