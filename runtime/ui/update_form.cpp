/*
 * Builds update-form pieces on a per-thread map of saved records keyed by form name. Every
 * FileHistory with the same name reads and replaces the same entry on the same thread.
 * RecordPrimer clears the record for an insert and otherwise checks that one is current.
 * acceptLookup and pressLookupButton both set the lookup field from the entry, run the select list
 * and write the chosen field back into the entry.
 */
#include "runtime/ui/update_form.h"

#include <map>
#include <vector>

#include "runtime/core/message_box.h"

namespace rt::ui {

namespace {

// The saved records of the calling thread, by form name.
std::map<std::string, std::vector<rt::Value>>& threadHistories() {
  thread_local std::map<std::string, std::vector<rt::Value>> saved;
  return saved;
}

}  // namespace

rt::Value FileHistory::field(int fieldNumber) const {
  const auto& saved = threadHistories();
  auto it = saved.find(form_);
  // Field numbers are 1-based: with five saved values, field 3 reads index 2, and field 0, field 6
  // or a form with no saved record gives an empty Value.
  if (it == saved.end() || fieldNumber < 1 || fieldNumber > static_cast<int>(it->second.size()))
    return {};
  return it->second[static_cast<std::size_t>(fieldNumber - 1)];
}

void FileHistory::save() {
  // One value per field of the record, in record order (the first column of an array field).
  std::vector<rt::Value> values(file_.schema().fields.size());
  const auto& cols = file_.columns();
  // Columns are walked backwards, so the earliest column of a field writes last: if columns 2 and
  // 3 both map to field 1, column 2's value stays.
  for (int c = static_cast<int>(cols.size()) - 1; c >= 0; --c)
    values[static_cast<std::size_t>(cols[static_cast<std::size_t>(c)].field)] = file_.get(c);
  threadHistories()[form_] = std::move(values);
}

bool confirmDelete() {
  return rt::message("Are you sure you want to delete the highlighted record?", "Confirm Delete",
                     rt::Icon::Question, rt::Button::Yes | rt::Button::No,
                     rt::Button::No) == rt::Button::Yes;
}

Level RecordPrimer::prime(int request) {
  if (request == request::InsertRecord) {
    file_.clear();  // a new record: blank fields, nothing current
    return Level::Benign;
  }
  // A position of 0 means nothing was fetched, so a change or delete is flagged.
  return file_.buffer().position != 0 ? Level::Benign : Level::Notify;
}

Level acceptLookup(WindowManager& form, const FormLookup& l) {
  Window& w = form.window();
  rt::Value typed = w.value(l.entry);
  // An empty entry or one of spaces only counts as blank.
  bool blank = typed.toString().find_first_not_of(' ') == std::string::npos;
  bool required = w.property(l.entry, prop::Required).isTrue();
  if (blank && !required) {
    form.Reset(false);
    return Level::Benign;
  }
  rt::DataFile& lf = l.file->file();
  lf.set(l.field, typed);
  std::string keyName = l.key;
  // "ST:KEY" becomes "KEY" before the fetch.
  if (auto c = keyName.find(':'); c != std::string::npos) keyName = keyName.substr(c + 1);
  if (l.file->TryFetch(keyName).found()) {
    form.Reset(false);
    return Level::Benign;
  }
  if (form.Run(l.runNumber, request::SelectRecord) == response::RequestCompleted) {
    w.change(l.entry, lf.get(l.field));
    form.Reset(false);
    return Level::Benign;
  }
  w.select(l.entry);
  return Level::Notify;
}

void pressLookupButton(WindowManager& form, const FormLookup& l) {
  Window& w = form.window();
  w.select(l.entry);
  // The entry is selected first so that Update saves the screen, including this entry, into the
  // record before the list starts from its value.
  form.Update();
  rt::DataFile& lf = l.file->file();
  lf.set(l.field, w.value(l.entry));
  if (form.Run(l.runNumber, request::SelectRecord) == response::RequestCompleted)
    w.acceptChosen(l.entry, lf.get(l.field));
  // Redisplay runs whether or not a row was chosen.
  form.Reset(true);
}

}  // namespace rt::ui
