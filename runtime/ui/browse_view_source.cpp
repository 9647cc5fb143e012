#include "runtime/ui/browse_view_source.h"

#include "runtime/data/dictionary.h"

namespace rt::ui {

ViewBrowseSource::ViewBrowseSource(rt::FileManager& file, rt::RelationManager* relations)
    : fm_(file), file_(file.file()), rm_(relations), view_(file.file()) {}

void ViewBrowseSource::setFields(const std::vector<std::string>& fields) {
  fields_.clear();
  fields_.reserve(fields.size());
  for (const std::string& f : fields) {
    rt::Dictionary::FieldRef ref;
    if (rt::Dictionary::global().findField(f, ref) && ref.file)
      fields_.push_back({ref.file, ref.column, f});
    else
      fields_.push_back({&file_, file_.column(f), f});
  }
}

bool ViewBrowseSource::setOrder(const std::string& key) {
  std::string name = key;
  // Keys are named "PREFIX:Key" in the procedures; the file knows them without the prefix.
  if (auto colon = name.find(':'); colon != std::string::npos) name = name.substr(colon + 1);
  const KeyDef* k = file_.key(name);
  if (!k || view_.setOrderKey(name) != 0) return false;
  leadingColumn_ = k->parts.empty() ? -1 : file_.columnOrThrow(k->parts.front().field);
  return true;
}

std::string ViewBrowseSource::position() const {
  int64_t p = file_.buffer().position;
  return p ? std::to_string(p) : std::string();
}

rt::Value ViewBrowseSource::leading() const {
  return leadingColumn_ < 0 ? rt::Value() : file_.get(leadingColumn_);
}

BrowseRow ViewBrowseSource::current() const {
  BrowseRow r;
  r.position = position();
  r.values.reserve(fields_.size());
  for (const RowField& f : fields_)
    r.values.push_back(f.column >= 0 ? f.file->get(f.column) : file_.get(f.name));
  return r;
}

bool ViewBrowseSource::seekRow(const std::string& p) {
  if (p.empty()) return false;
  int64_t n = 0;
  try {
    n = std::stoll(p);
  } catch (const std::exception&) {
    return false;
  }
  if (!fm_.TryFetchPosition(n).found()) return false;
  view_.Set();  // at the row's key values; rows with equal keys are skipped by position
  return true;
}

std::vector<BrowseRow> ViewBrowseSource::read(const BrowseStart& start, bool forward, int count) {
  std::vector<BrowseRow> out;
  if (count <= 0) return out;
  // A row that cannot be read is told once and ends the list's work (ReadFailed): never taken for
  // the end of the rows.
  auto step = [&] { return fm_.reportRead(forward ? view_.Next() : view_.Previous()).found(); };
  using Kind = BrowseStart::Kind;
  bool skipUntilRow = false;  // Row / After: pass rows with equal keys until the row itself
  bool includeRow = false;
  std::string row;
  switch (start.kind) {
    case Kind::Edge:
      view_.SetFirst();
      break;
    case Kind::Value: {
      if (leadingColumn_ < 0) return out;
      file_.set(leadingColumn_, start.value);
      rt::Value target = file_.get(leadingColumn_);  // as the field stores it
      view_.Set(1);
      while (static_cast<int>(out.size()) < count && step()) {
        // Backward reads start at the value itself: rows equal to it are not "before" it.
        if (!forward && rt::compare(leading(), target) == 0) continue;
        out.push_back(current());
      }
      return out;
    }
    case Kind::Row:
    case Kind::After:
      row = start.position;
      if (!seekRow(row)) {
        view_.SetFirst();  // the row is gone: read from the edge
        break;
      }
      skipUntilRow = true;
      includeRow = (start.kind == Kind::Row) == forward;
      break;
  }
  while (static_cast<int>(out.size()) < count && step()) {
    if (skipUntilRow) {
      if (position() != row) continue;
      skipUntilRow = false;
      if (!includeRow) continue;
    }
    out.push_back(current());
  }
  return out;
}

bool ViewBrowseSource::load(const std::string& p) {
  try {
    return !p.empty() && fm_.TryFetchPosition(std::stoll(p)).found();
  } catch (const std::exception&) {
    return false;
  }
}

std::string ViewBrowseSource::bufferPosition() const {
  return position();
}

int ViewBrowseSource::write(const std::string& p,
                            const std::vector<std::pair<std::string, rt::Value>>& fields) {
  if (p.empty()) {
    file_.clear();
  } else if (!load(p)) {
    return fm_.report(rt::data_error::kNoRecord, "Record Not Available", false);
  }
  for (const auto& [name, value] : fields) file_.set(name, value);
  if (p.empty()) return fm_.Insert();
  return rm_ ? rm_->Update() : fm_.Update();
}

int ViewBrowseSource::remove(const std::string& p) {
  if (!load(p)) return fm_.report(rt::data_error::kNoRecord, "Record Not Available", false);
  return rm_ ? rm_->Delete() : fm_.Delete();
}

}  // namespace rt::ui

namespace rt::ui {

std::optional<BrowsePlace> ViewBrowseSource::placeOf(const std::string& p) {
  const rt::RecordSnapshot saved = file_.snapshot();
  std::optional<BrowsePlace> place;
  if (seekRow(p)) {
    // Rows with the same key values come before it in record order: pass them.
    while (fm_.reportRead(view_.Next()).found())
      if (position() == p) {
        const int64_t before = view_.CountBefore(), total = view_.Count();
        if (before >= 0 && total >= 0) place = BrowsePlace{before, total};
        break;
      }
  }
  file_.restore(saved);
  return place;
}

Binding ViewBrowseSource::fieldVariable(const std::string& field) {
  if (file_.column(field) < 0) return {};
  return bindColumn(file_, field);
}

}  // namespace rt::ui
