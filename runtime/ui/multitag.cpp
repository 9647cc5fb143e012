/*
 * Tags rows of a list by a 32-bit id held in a set, and can show only the tagged rows.
 * FilteredSource wraps the list's BrowseSource: under the filter it reads until it has the rows it
 * was asked for, keeping tagged ones only. It also lists every id for invert and tag-all.
 * SetQueueRecord writes the tag mark into column 0 of each queue row. Registered buttons, the
 * Space key, the right-click popup and list events drive tagging, filtering, inverting and
 * tag-all. BeginProc, NextProc and EndProc walk the tagged ids and fetch each record by key.
 * InitWindow, SetRecord and Source must come first; without Source, allIds is empty.
 */
#include "runtime/ui/multitag.h"

#include <algorithm>

#include "runtime/core/strings.h"
#include "runtime/ui/events.h"
#include "runtime/ui/keys.h"

namespace rt::ui {

namespace {

// Indexes into texts_, in the order of SetMessages' parameters.
enum Text { kTag, kUntag, kFilterOn, kFilterOff, kInvert, kTagAll, kUntagAll };

// An id is the value's integer cut to 32 bits; 0 means no row throughout this class.
uint32_t idOf(const rt::Value& v) {
  return static_cast<uint32_t>(v.toInt());
}

}  // namespace

// The list's source with the tag filter applied: while the filter is on, rows that are not tagged
// are passed over and the read goes on until it has as many rows as were asked for.
class MultiTagClass::FilteredSource : public BrowseSource {
 public:
  FilteredSource(MultiTagClass& tag, BrowseSource& inner) : tag_(tag), inner_(inner) {}

  // The id's position is found by a case-insensitive name match; if it is missing, idIndex_ stays
  // -1, which turns off the tag filter and allIds.
  void setFields(const std::vector<std::string>& fields) override {
    idIndex_ = -1;
    for (std::size_t i = 0; i < fields.size(); ++i)
      if (rt::sameTextNoCase(fields[i], tag_.idField_)) idIndex_ = static_cast<int>(i);
    inner_.setFields(fields);
  }
  bool setOrder(const std::string& key) override { return inner_.setOrder(key); }
  // Reads in chunks of at least 32: a request for 10 rows reads 32 at a time, keeping tagged rows
  // until 10 are kept or a chunk comes back short.
  std::vector<BrowseRow> read(const BrowseStart& start, bool forward, int count) override {
    if (!tag_.filter_ || idIndex_ < 0) return inner_.read(start, forward, count);
    std::vector<BrowseRow> out;
    BrowseStart from = start;
    const int chunk = std::max(count, 32);
    while (static_cast<int>(out.size()) < count) {
      std::vector<BrowseRow> rows = inner_.read(from, forward, chunk);
      for (BrowseRow& r : rows) {
        if (static_cast<int>(out.size()) == count) break;
        if (tag_.IsTagged(idOf(r.values.at(static_cast<std::size_t>(idIndex_)))))
          out.push_back(std::move(r));
      }
      // A short chunk means the inner source has no more rows in this direction.
      if (static_cast<int>(rows.size()) < chunk) break;
      // Forward, the next chunk starts after the last row read; backward, before it.
      from = forward ? BrowseStart::afterRow(rows.back().position)
                     : BrowseStart::atRow(rows.back().position);
    }
    return out;
  }
  bool load(const std::string& position) override { return inner_.load(position); }
  std::string bufferPosition() const override { return inner_.bufferPosition(); }
  int write(const std::string& position,
            const std::vector<std::pair<std::string, rt::Value>>& fields) override {
    return inner_.write(position, fields);
  }
  int remove(const std::string& position) override { return inner_.remove(position); }
  // Without the tag filter the list holds the inner source's rows, and their place is the
  // inner source's; under the filter it is not counted.
  std::optional<BrowsePlace> placeOf(const std::string& position) override {
    if (tag_.filter_ && idIndex_ >= 0) return std::nullopt;
    return inner_.placeOf(position);
  }

  // Every row's id, through the list's own filter but not the tag filter.
  std::vector<uint32_t> allIds() {
    std::vector<uint32_t> ids;
    if (idIndex_ < 0) return ids;
    BrowseStart from = BrowseStart::edge();
    for (;;) {
      // Pages of 500 from the edge forward; a page shorter than 500 is the last.
      std::vector<BrowseRow> rows = inner_.read(from, true, 500);
      for (const BrowseRow& r : rows)
        ids.push_back(idOf(r.values.at(static_cast<std::size_t>(idIndex_))));
      if (rows.size() < 500) break;
      from = BrowseStart::afterRow(rows.back().position);
    }
    return ids;
  }

 private:
  MultiTagClass& tag_;
  BrowseSource& inner_;
  int idIndex_ = -1;
};

MultiTagClass::MultiTagClass() = default;
MultiTagClass::~MultiTagClass() = default;

// The texts are kept in Text enum order so that kTag..kUntagAll index them.
void MultiTagClass::SetMessages(std::string tag, std::string untag, std::string filterOn,
                                std::string filterOff, std::string invert, std::string tagAll,
                                std::string untagAll) {
  std::string t[7] = {std::move(tag),       std::move(untag),  std::move(filterOn),
                      std::move(filterOff), std::move(invert), std::move(tagAll),
                      std::move(untagAll)};
  for (int i = 0; i < 7; ++i) texts_[i] = std::move(t[i]);
}

void MultiTagClass::InitWindow(WindowManager& wm, BrowseClass& list, ListQueue& queue,
                               std::string addText, int listControl) {
  // These are kept as pointers: the window manager, list and queue must outlive this object.
  wm_ = &wm;
  list_ = &list;
  queue_ = &queue;
  addText_ = std::move(addText);
  listControl_ = listControl;
  list.popupMenu = false;  // the tagging menu takes the right click
}

// The setting is kept even with no window; the list property is set only when a window exists.
void MultiTagClass::WinStyle(bool on) {
  winStyle_ = on;
  if (wm_ && wm_->hasWindow())
    wm_->window().setProperty(listControl_, kTagOnChoiceProperty, rt::Value(on ? 1 : 0));
}

void MultiTagClass::SetRecord(rt::FileManager& file, std::string key, std::string idField) {
  file_ = &file;
  key_ = std::move(key);
  idField_ = std::move(idField);
  // The column is looked up once here; resetting idPlaceFields_ makes idPlace() search the queue
  // again.
  idColumn_ = file.file().column(idField_);
  idPlaceFields_ = -1;
}

void MultiTagClass::SetStyleIcon(std::string tagged, std::string untagged) {
  taggedIcon_ = std::move(tagged);
  untaggedIcon_ = std::move(untagged);
}

void MultiTagClass::RegControl(int control, const std::string& role) {
  // Roles are upper-cased so that the comparisons with "BUTTON:..." below ignore the case the
  // caller used.
  controls_.push_back({control, rt::upper(role)});
  if (!wm_ || !wm_->hasWindow()) return;
  static const std::pair<const char*, int> kCaptions[] = {
      {"BUTTON:TAG", kTag},          {"BUTTON:UNTAG", kUntag},
      {"BUTTON:FILTER", kFilterOn},  {"BUTTON:UNFILTER", kFilterOff},
      {"BUTTON:INVERT", kInvert},    {"BUTTON:TAGALL", kTagAll},
      {"BUTTON:UNTAGALL", kUntagAll}};
  for (const auto& [name, text] : kCaptions)
    if (controls_.back().role == name) wm_->window().setProperty(control, "Text", texts_[text]);
  Refresh();
}

BrowseSource& MultiTagClass::Source(BrowseSource& inner) {
  // Each call replaces the filtered source; the list must read through the returned one.
  source_ = std::make_unique<FilteredSource>(*this, inner);
  return *source_;
}

uint32_t MultiTagClass::selectedId() const {
  if (!list_ || !queue_ || idField_.empty()) return 0;
  // The list counts rows from 1 and the queue from 0, so row 3 is queue index 2. No selection, an
  // id that is not a queue field, or a row past the queue gives 0.
  const int row = list_->selectedRow();
  const int field = queue_->fieldNumber(idField_);
  if (row < 1 || field == 0 || static_cast<std::size_t>(row) > queue_->size()) return 0;
  return idOf(queue_->get(static_cast<std::size_t>(row - 1), field));
}

bool MultiTagClass::IsSelected() const {
  const uint32_t id = selectedId();
  // Id 0 never counts as tagged.
  return id != 0 && IsTagged(id);
}

void MultiTagClass::changed() {
  changed_ = true;
  reload();
}

// Shows the marks again: the same page is read anew from its first row and the same row chosen
// (under the filter a row just untagged leaves it).
void MultiTagClass::reload() {
  if (list_ && queue_) {
    const int row = list_->selectedRow();
    if (!queue_->empty()) {
      // The page is read again from its first row's view position; the old selection is clamped,
      // so row 8 on a page now 5 rows long selects row 5.
      list_->ResetFromPosition(queue_->row(0).viewPosition);
      if (row >= 1) list_->SelectRow(std::min(row, static_cast<int>(queue_->size())));
    } else {
      list_->ScrollTop();
    }
  }
  Refresh();
}

// Returns the changed flag and clears it, so a second call returns false until the tags change
// again.
bool MultiTagClass::ChangeStatus() {
  const bool was = changed_;
  changed_ = false;
  return was;
}

// from 2 tags the record in the file buffer; any other value tags the selected row. A nonzero
// state tags, and 0 untags.
void MultiTagClass::Tag(int from, int state) {
  uint32_t id = 0;
  if (from == 2) {
    if (file_) id = idOf(file_->file().get(idField_));
  } else {
    id = selectedId();
  }
  if (id == 0) return;
  const bool had = IsTagged(id);
  if (state != 0 && !had)
    tagged_.insert(id);
  else if (state == 0 && had)
    tagged_.erase(id);
  else
    return;
  changed_ = true;
  // Tagging from the record buffer leaves the list as it is.
  if (from != 2) reload();
}

void MultiTagClass::ToggleSelected() {
  Tag(1, IsSelected() ? 0 : 1);
}

void MultiTagClass::SetFilter(bool on) {
  if (filter_ == on) return;
  filter_ = on;
  // The filter changes which rows the list holds, so it starts again at the top.
  if (list_) list_->ScrollTop();
  Refresh();
}

std::vector<uint32_t> MultiTagClass::allIds() const {
  // Empty until Source() has been called.
  return source_ ? source_->allIds() : std::vector<uint32_t>{};
}

void MultiTagClass::Invert() {
  // Only ids the list's own filter passes can be tagged: all ids {1,2,3} with tags {2,9} become
  // {1,3}, and 9 is dropped.
  std::set<uint32_t> inverted;
  for (uint32_t id : allIds())
    if (!IsTagged(id)) inverted.insert(id);
  tagged_ = std::move(inverted);
  changed();
}

void MultiTagClass::TagAll() {
  for (uint32_t id : allIds()) tagged_.insert(id);
  changed();
}

void MultiTagClass::UntagAll() {
  tagged_.clear();
  changed();
}

bool MultiTagClass::BeginProc() {
  // A snapshot of the set in ascending order, so tagging during the walk does not change it. It is
  // false when nothing is tagged or SetRecord was not called.
  walk_.assign(tagged_.begin(), tagged_.end());
  walkAt_ = 0;
  return !walk_.empty() && file_ != nullptr;
}

bool MultiTagClass::NextProc() {
  // For each id the buffer is cleared and the id is set; an id whose record the key cannot fetch
  // is skipped.
  while (walkAt_ < walk_.size()) {
    const uint32_t id = walk_[walkAt_++];
    file_->file().clear();
    if (idColumn_ >= 0)
      file_->file().set(idColumn_, rt::Value(static_cast<int64_t>(id)));
    else
      file_->file().set(idField_, rt::Value(static_cast<int64_t>(id)));  // refused by name
    if (file_->TryFetch(key_).found()) return true;
  }
  return false;
}

void MultiTagClass::EndProc() {
  walk_.clear();
  walkAt_ = 0;
}

// The id is one of the row's columns or hidden fields (a hidden one wins); the queue's fields are
// named once, when the first row of its present shape is built.
int MultiTagClass::idPlace() const {
  // Cached per queue shape: a result of c >= 0 is a column, -1-h is hidden field h, and
  // columnCount means none.
  if (idPlaceFields_ == queue_->fieldCount()) return idPlace_;
  idPlaceFields_ = queue_->fieldCount();
  idPlace_ = static_cast<int>(queue_->columnCount());  // none
  for (std::size_t c = 0; c < queue_->columnCount(); ++c)
    if (rt::sameTextNoCase(queue_->columnName(c), idField_)) idPlace_ = static_cast<int>(c);
  // MARK and VIEWPOSITION are the last two fields, so the hidden fields start there: 13 - 2 - 1 +
  // 1 = 11 for the account queue with one hidden field.
  const int first = queue_->fieldCount() - 2 - static_cast<int>(queue_->hiddenCount()) + 1;
  for (std::size_t h = 0; h < queue_->hiddenCount(); ++h)
    if (rt::sameTextNoCase(queue_->fieldName(first + static_cast<int>(h)), idField_))
      idPlace_ = -1 - static_cast<int>(h);
  return idPlace_;
}

void MultiTagClass::SetQueueRecord(ListRow& row) const {
  if (!queue_ || row.cells.empty()) return;
  rt::Value id;
  const int place = idPlace();
  if (place >= 0 && static_cast<std::size_t>(place) < queue_->columnCount())
    id = row.cells[static_cast<std::size_t>(place)].value;
  else if (place < 0 && static_cast<std::size_t>(-1 - place) < row.hidden.size())
    id = row.hidden[static_cast<std::size_t>(-1 - place)];
  // Column 0's value is replaced by the mark, so that column shows tags rather than its data.
  row.cells[0].value = rt::Value(IsTagged(idOf(id)) ? kTagMark : "");
}

void MultiTagClass::Refresh() {
  if (!wm_ || !wm_->hasWindow()) return;
  Window& w = wm_->window();
  const bool selected = IsSelected();
  for (const Registered& r : controls_) {
    bool shown = true;
    // Tag and Untag show by whether the selected row is tagged, and Filter and Unfilter by the
    // filter; other roles are always shown.
    if (r.role == "BUTTON:TAG")
      shown = !selected;
    else if (r.role == "BUTTON:UNTAG")
      shown = selected;
    else if (r.role == "BUTTON:FILTER")
      shown = !filter_;
    else if (r.role == "BUTTON:UNFILTER")
      shown = filter_;
    if (shown)
      w.unhide(r.control);
    else
      w.hide(r.control);
  }
  w.setProperty(listControl_, kTagMarkColumnProperty, rt::Value(1));
}

void MultiTagClass::askPopup() {
  // The Tag item is disabled with no selected row, and tag-all and untag-all under the filter. The
  // choice is posted to the list control and handled later by TakeEvent.
  const bool hasRow = selectedId() != 0;
  popup_.Init();
  popup_.AddItem(IsSelected() ? texts_[kUntag] : texts_[kTag], "MultiTagTag");
  popup_.AddItem(filter_ ? texts_[kFilterOff] : texts_[kFilterOn], "MultiTagFilter");
  popup_.AddItem(texts_[kInvert], "MultiTagInvert");
  popup_.AddItem(texts_[kTagAll], "MultiTagTagAll");
  popup_.AddItem(texts_[kUntagAll], "MultiTagUnTagAll");
  popup_.SetItemEnable("MultiTagTag", hasRow);
  popup_.SetItemEnable("MultiTagTagAll", !filter_);
  popup_.SetItemEnable("MultiTagUnTagAll", !filter_);
  const std::string chosen = popup_.Ask();
  static const std::pair<const char*, int> kEvents[] = {{"MultiTagTag", event::TagRow},
                                                        {"MultiTagFilter", event::TagFilter},
                                                        {"MultiTagInvert", event::TagInvert},
                                                        {"MultiTagTagAll", event::TagAll},
                                                        {"MultiTagUnTagAll", event::UntagAll}};
  for (const auto& [name, ev] : kEvents)
    if (chosen == name && wm_ && wm_->hasWindow()) wm_->window().post(ev, listControl_);
}

// Returns true when the key was used: Space toggles the selected row, and a right click opens the
// popup.
bool MultiTagClass::TakeKey(int keyCode) {
  if (keyCode == key::Space) {
    ToggleSelected();
    return true;
  }
  if (keyCode == key::MouseRight) {
    askPopup();
    return true;
  }
  return false;
}

void MultiTagClass::TakeEvent() {
  if (!wm_ || !wm_->hasWindow()) return;
  const Event& e = wm_->window().current();
  // Accepted events act only on registered buttons; other events act only when they are for the
  // list control, such as those the popup posts.
  if (e.number == event::Accepted) {
    for (const Registered& r : controls_) {
      if (r.control != e.field) continue;
      if (r.role == "BUTTON:TAG")
        Tag(1, 1);
      else if (r.role == "BUTTON:UNTAG")
        Tag(1, 0);
      else if (r.role == "BUTTON:FILTER")
        SetFilter(true);
      else if (r.role == "BUTTON:UNFILTER")
        SetFilter(false);
      else if (r.role == "BUTTON:INVERT")
        Invert();
      else if (r.role == "BUTTON:TAGALL")
        TagAll();
      else if (r.role == "BUTTON:UNTAGALL")
        UntagAll();
    }
  } else if (e.field == listControl_) {
    switch (e.number) {
      case event::TagRow:
        ToggleSelected();
        break;
      case event::TagFilter:
        SetFilter(!filter_);
        break;
      case event::TagInvert:
        Invert();
        break;
      case event::TagAll:
        // Tag-all and untag-all are ignored under the filter, just as the popup disables them.
        if (!filter_) TagAll();
        break;
      case event::UntagAll:
        if (!filter_) UntagAll();
        break;
      case event::NewSelection:
        // With WinStyle on, every new selection toggles that row's tag.
        if (winStyle_) ToggleSelected();
        break;
      default:
        break;
    }
  }
  // Buttons are shown again after every event, since the selection or filter may have changed.
  Refresh();
}

}  // namespace rt::ui
