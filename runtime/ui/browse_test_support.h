/*
 * MemorySource keys records by serial-number positions and sorts them again by the active key's
 * fields on each read and placeOf. Writes check unique keys and leave the written record in the
 * public buffer. RecordingHost answers the list's window questions from public fields and logs
 * each procedure run before handing it to onRun.
 */
#pragma once
// Test support: rows of one file held in memory, in the orders of named keys, and a window
// host that records what the list asked of it.
// Thread-safety: none; test code.

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "runtime/ui/browse.h"

namespace rt::ui::testing {

class MemorySource : public BrowseSource {
 public:
  using Record = std::map<std::string, rt::Value>;
  // keys: name -> fields in order; unique keys refuse duplicates with 40.
  void addKey(const std::string& name, std::vector<std::string> fields, bool unique) {
    keys_[name] = Key{std::move(fields), unique};
  }
  std::string add(Record r) {
    // Positions are serial numbers counting up from "1" and are never reused.
    std::string p = std::to_string(++serial_);
    rows_[p] = std::move(r);
    return p;
  }
  const Record* find(const std::string& p) const {
    auto it = rows_.find(p);
    return it == rows_.end() ? nullptr : &it->second;
  }
  std::size_t size() const { return rows_.size(); }
  std::vector<int> errors;  // codes the "file manager" reported
  Record buffer;            // the record buffer
  std::string bufferPos;

  void setFields(const std::vector<std::string>& fields) override { fields_ = fields; }
  bool setOrder(const std::string& key) override {
    // An unknown key returns false and leaves the previous order active.
    if (!keys_.count(key)) return false;
    order_ = key;
    return true;
  }
  std::vector<BrowseRow> read(const BrowseStart& start, bool forward, int count) override {
    std::vector<std::string> all = sorted();
    long from = 0, to = static_cast<long>(all.size());  // [from, to) eligible
    auto idx = [&](const std::string& p) {
      auto it = std::find(all.begin(), all.end(), p);
      return static_cast<long>(it - all.begin());
    };
    switch (start.kind) {
      case BrowseStart::Kind::Edge:
        break;
      case BrowseStart::Kind::Value: {
        // i stops at the first row whose leading key field is at or above the value; forward reads
        // start there and backward reads end before it, so rows equal to the value come only going
        // forward.
        long i = 0;
        while (i < to && rt::compare(value(all[i], 0), start.value) < 0) ++i;
        if (forward)
          from = i;
        else
          to = i;
        break;
      }
      // Row includes the row itself going forward and excludes it going backward; After does the
      // reverse.
      case BrowseStart::Kind::Row:
        if (forward)
          from = idx(start.position);
        else
          to = idx(start.position);
        break;
      case BrowseStart::Kind::After:
        if (forward)
          from = idx(start.position) + 1;
        else
          to = idx(start.position) + 1;
        break;
    }
    std::vector<BrowseRow> out;
    // Backward reads run from to-1 down, so the rows nearest the start come first; either way at
    // most count rows.
    if (forward)
      for (long i = from; i < to && static_cast<int>(out.size()) < count; ++i)
        out.push_back(row(all[i]));
    else
      for (long i = to - 1; i >= from && static_cast<int>(out.size()) < count; --i)
        out.push_back(row(all[i]));
    return out;
  }
  bool load(const std::string& position) override {
    const Record* r = find(position);
    if (!r) return false;
    buffer = *r;
    bufferPos = position;
    return true;
  }
  std::string bufferPosition() const override { return bufferPos; }
  int write(const std::string& position,
            const std::vector<std::pair<std::string, rt::Value>>& fields) override {
    // A new record starts with no fields, while a rewrite copies the stored record and overlays
    // the given fields.
    Record r = position.empty() ? Record{} : rows_.at(position);
    for (const auto& [k, v] : fields) r[k] = v;
    for (const auto& [name, key] : keys_) {
      if (!key.unique) continue;
      for (const auto& [p, other] : rows_) {
        // Skipping the row's own position keeps a rewrite from clashing with itself.
        if (p == position) continue;
        bool same = true;
        for (const std::string& f : key.fields)
          same = same && rt::compare(get(other, f), get(r, f)) == 0;
        if (same) {
          // A duplicate logs and returns 40, storing nothing and leaving the buffer as it was.
          errors.push_back(40);
          return 40;
        }
      }
    }
    // A new record gets the next serial, and the written record becomes the buffer so
    // bufferPosition names it.
    std::string p = position.empty() ? add(r) : position;
    rows_[p] = r;
    buffer = r;
    bufferPos = p;
    return 0;
  }
  int remove(const std::string& position) override {
    // With refuseDelete set, remove logs 48 and keeps the row.
    if (refuseDelete) {
      errors.push_back(48);
      return 48;
    }
    rows_.erase(position);
    return 0;
  }
  bool refuseDelete = false;
  std::optional<BrowsePlace> placeOf(const std::string& position) override {
    std::vector<std::string> all = sorted();
    auto it = std::find(all.begin(), all.end(), position);
    if (it == all.end()) return std::nullopt;
    // before is the row's index in the active order and total is the count of all rows.
    return BrowsePlace{it - all.begin(), static_cast<int64_t>(all.size())};
  }

 private:
  struct Key {
    std::vector<std::string> fields;
    bool unique = false;
  };
  static rt::Value get(const Record& r, const std::string& f) {
    auto it = r.find(f);
    return it == r.end() ? rt::Value() : it->second;
  }
  rt::Value value(const std::string& p, std::size_t part) const {
    return get(rows_.at(p), keys_.at(order_).fields.at(part));
  }
  std::vector<std::string> sorted() const {
    std::vector<std::string> all;
    for (const auto& [p, r] : rows_) all.push_back(p);
    const Key& k = keys_.at(order_);
    std::sort(all.begin(), all.end(), [&](const std::string& a, const std::string& b) {
      for (const std::string& f : k.fields) {
        int c = rt::compare(get(rows_.at(a), f), get(rows_.at(b), f));
        if (c != 0) return c < 0;
      }
      // Rows that tie on every key field are ordered by serial as a number, so "3" comes before
      // "12".
      return std::stol(a) < std::stol(b);
    });
    return all;
  }
  BrowseRow row(const std::string& p) const {
    BrowseRow r;
    r.position = p;
    for (const std::string& f : fields_) r.values.push_back(get(rows_.at(p), f));
    return r;
  }
  std::map<std::string, Key> keys_;
  std::map<std::string, Record> rows_;
  std::vector<std::string> fields_;
  std::string order_;
  long serial_ = 0;
};

class RecordingHost : public BrowseHost {
 public:
  int request = 0;
  int tab = 2;
  int closedWith = 0;
  int vcr = 0;
  std::vector<std::pair<int, int>> runs;
  std::function<int(int number, int request)> onRun;  // the called procedure

  int Run(int number, int req) override {
    runs.emplace_back(number, req);
    // The run is logged above, so a view request still shows in runs although onRun is not called.
    if (request == request::ViewRecord) return response::RequestCancelled;
    return onRun ? onRun(number, req) : response::RequestCancelled;
  }
  int windowRequest() const override { return request; }
  int selectedTab() const override { return tab; }
  void closeWindow(int response) override { closedWith = response; }
  int takeVcrRequest() override {
    int v = vcr;
    // Cleared on each take, so a set value is seen by one call only.
    vcr = 0;
    return v;
  }
};

}  // namespace rt::ui::testing
