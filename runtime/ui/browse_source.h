#pragma once
// What a list reads its rows from: a primary file in one of its key orders. BrowseClass does its
// page loading over this interface; ViewBrowseSource (view_browse_source.h) implements it over
// rt::View and the file's manager, tests over rows held in memory.
// Thread-safety: as the implementation; every one in this system is owned by one window
// procedure and used on its thread.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/core/value.h"
#include "runtime/ui/binding.h"

namespace rt::ui {

// One row as the list shows it: its position in the file (kept in VIEWPOSITION) and the values
// of the fields the list added, in AddField order.
struct BrowseRow {
  std::string position;
  std::vector<rt::Value> values;
};

// Where a read starts.
struct BrowseStart {
  enum class Kind {
    Edge,   // forward from the first row, backward from the last
    Value,  // forward: first row whose leading order field is at or after `value`;
            // backward: the rows before it
    Row,    // forward: the row at `position` and those after it; backward: those before it
    After,  // forward: the rows after `position`; backward: the row and those before it
  };
  Kind kind = Kind::Edge;
  rt::Value value;
  std::string position;

  static BrowseStart edge() { return {}; }
  static BrowseStart atValue(rt::Value v) { return {Kind::Value, std::move(v), {}}; }
  static BrowseStart atRow(std::string p) { return {Kind::Row, {}, std::move(p)}; }
  static BrowseStart afterRow(std::string p) { return {Kind::After, {}, std::move(p)}; }
};

// Where a row lies in the list's order: the rows before it and the rows in all.
struct BrowsePlace {
  int64_t before = 0;
  int64_t total = 0;
};

class BrowseSource {
 public:
  virtual ~BrowseSource() = default;
  // The fields every row carries, "PREFIX:Field", in the list's AddField order.
  virtual void setFields(const std::vector<std::string>& fields) = 0;
  // A key of the primary file; false when it has no such key.
  virtual bool setOrder(const std::string& key) = 0;
  // Up to `count` rows in order (forward) or in reverse order (backward, nearest first).
  virtual std::vector<BrowseRow> read(const BrowseStart& start, bool forward, int count) = 0;
  // Puts the row at `position` into the file's record buffer; false when it is gone.
  virtual bool load(const std::string& position) = 0;
  // Position of the record in the file's record buffer ("" when it holds none), e.g. after a
  // form inserted one.
  virtual std::string bufferPosition() const = 0;

  // Writes a row: inserts a new record (position "") or changes the one at `position`, from
  // the record at `position` (or a cleared record) with `fields` assigned. Returns 0 or the
  // file's error code (40 duplicate key ...); the file manager has reported the error.
  virtual int write(const std::string& position,
                    const std::vector<std::pair<std::string, rt::Value>>& fields) = 0;
  // Deletes the record at `position` through the file's relation rules; 0 or the error code.
  virtual int remove(const std::string& position) = 0;

  // The variable a field of the rows is, holding what the field holds (bindColumn), for an
  // editor of the field to read typed text as an entry bound to it does; unbound, holding
  // anything, when the source does not know the field.
  virtual Binding fieldVariable(const std::string& field) {
    (void)field;
    return {};
  }

  // Where the row at `position` lies in the current order, when the source can count that
  // cheaply; nullopt otherwise. The file's record buffer is left as it was.
  virtual std::optional<BrowsePlace> placeOf(const std::string& position) {
    (void)position;
    return std::nullopt;
  }
};

}  // namespace rt::ui
