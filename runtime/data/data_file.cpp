/*
 * Maps each declared file to columns, with an array field expanded into one column per element,
 * and gives the file a process-unique id. Record values live in a per-thread buffer indexed by
 * that id, which is created on a thread's first access. Typed getters and setters route by column
 * type: a setter whose type does not fit the column converts through Value or Decimal and hands
 * off to the matching setter. Each slot therefore holds text, a whole number (decimals scaled by
 * their places) or a real. Snapshots copy the slots and position, for restore and compare.
 */
#include "runtime/data/data_file.h"

#include <atomic>
#include <stdexcept>

#include "runtime/core/strings.h"
#include "runtime/data/dictionary.h"
#include "runtime/data/text_slot.h"

namespace rt {
namespace {

// Each constructed DataFile takes the next number, so a thread's buffer vector grows to the
// highest file id it has touched.
std::atomic<int> nextFileId{0};
// Indexed by file id; an entry stays null until this thread first reads or writes that file.
thread_local std::vector<std::unique_ptr<RecordBuffer>> threadBuffers;

// Only a-z are folded, so "custcode" matches "CUSTCODE" while every other byte must match exactly.
bool sameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

// Truncates to the stored width and reinterprets it: Byte 300 becomes 44, and Short 40000 becomes
// -25536. Date and Time share Long's signed 32-bit range.
int64_t wrapInteger(FieldType type, int64_t v) {
  switch (type) {
    case FieldType::Byte:
      return static_cast<uint8_t>(v);
    case FieldType::Short:
      return static_cast<int16_t>(v);
    case FieldType::UShort:
      return static_cast<uint16_t>(v);
    case FieldType::Long:
    case FieldType::Date:
    case FieldType::Time:
      return static_cast<int32_t>(v);
    case FieldType::ULong:
      return static_cast<uint32_t>(v);
    default:
      return v;
  }
}

}  // namespace

DataFile::DataFile(FileSchema schema, bool registerInDictionary)
    : schema_(std::move(schema)), id_(nextFileId++), registered_(registerInDictionary) {
  for (size_t f = 0; f < schema_.fields.size(); ++f) {
    const FieldDef& def = schema_.fields[f];
    Column c;
    c.type = def.type;
    // A CString column holds one character less than declared, clamped at 0: a declared size of 21
    // stores 20.
    c.size = def.type == FieldType::CString ? std::max(0, def.size - 1) : def.size;
    c.places = def.type == FieldType::Decimal ? def.places : 0;
    c.field = static_cast<int>(f);
    // An array field Amount with dim 3 yields Amount_1, Amount_2 and Amount_3, all carrying the
    // same field index.
    if (def.dim > 0) {
      for (int e = 1; e <= def.dim; ++e) {
        c.name = def.name + "_" + std::to_string(e);
        columns_.push_back(c);
      }
    } else {
      c.name = def.name;
      columns_.push_back(c);
    }
  }
  if (registerInDictionary) Dictionary::global().add(*this);
}

DataFile::~DataFile() {
  if (registered_) Dictionary::global().remove(*this);
}

const KeyDef* DataFile::key(std::string_view name) const {
  // A file prefix before the colon is dropped, so "ARCUS:ByCode" looks up "ByCode".
  if (auto colon = name.find(':'); colon != std::string_view::npos) name = name.substr(colon + 1);
  for (const KeyDef& k : schema_.keys)
    if (sameNoCase(k.name, name)) return &k;
  return nullptr;
}

int DataFile::column(std::string_view field) const {
  if (auto colon = field.find(':'); colon != std::string_view::npos)
    field = field.substr(colon + 1);
  std::string name(field);
  // "Amount[3]" becomes "Amount_3" to match the expanded column names; this happens only when the
  // name ends in ']'.
  if (auto bracket = name.find('['); bracket != std::string::npos && name.back() == ']')
    name = name.substr(0, bracket) + "_" + name.substr(bracket + 1, name.size() - bracket - 2);
  for (size_t i = 0; i < columns_.size(); ++i)
    if (sameNoCase(columns_[i].name, name)) return static_cast<int>(i);
  return -1;
}

int DataFile::columnOrThrow(std::string_view field) const {
  int c = column(field);
  if (c < 0) throw std::invalid_argument(name() + " has no field " + std::string(field));
  return c;
}

RecordBuffer& DataFile::buffer() const {
  // The vector index is the file id, so the vector is grown to reach it.
  if (threadBuffers.size() <= static_cast<size_t>(id_)) threadBuffers.resize(id_ + 1);
  auto& slot = threadBuffers[id_];
  if (!slot) {
    slot = std::make_unique<RecordBuffer>();
    slot->slots.resize(columns_.size());
    // Text slots start blank through loadText, the same state that clear gives them.
    for (size_t i = 0; i < columns_.size(); ++i)
      if (columns_[i].isText()) loadText(slot->slots[i].s, "", columns_[i]);
  }
  return *slot;
}

Value DataFile::get(int c) const {
  const Column& col = columns_.at(c);
  const Slot& s = buffer().slots[c];
  if (col.isText()) return Value(s.s);
  if (col.isReal()) return Value(s.r);
  if (col.type == FieldType::Decimal) return Value(Decimal::fromUnits(s.i, col.places));
  return Value(static_cast<long long>(s.i));
}

void DataFile::set(int c, const Value& v) {
  const Column& col = columns_.at(c);
  if (col.isText())
    setText(c, v.toString());
  else if (col.isReal())
    setReal(c, v.toReal());
  else if (col.type == FieldType::Decimal)
    setDecimal(c, v.toDecimal());
  else
    setInteger(c, v.toInt());
}

void DataFile::clear() {
  RecordBuffer& b = buffer();
  for (size_t i = 0; i < columns_.size(); ++i) {
    Slot& s = b.slots[i];
    // Both numeric members are zeroed whatever the column type, because sameAs compares all three
    // members of every slot.
    s.i = 0;
    s.r = 0;
    if (columns_[i].isText()) loadText(s.s, "", columns_[i]);
  }
  b.position = 0;
}

RecordSnapshot DataFile::snapshot() const {
  const RecordBuffer& b = buffer();
  return RecordSnapshot{b.slots, b.position};
}

void DataFile::restore(const RecordSnapshot& saved) {
  RecordBuffer& b = buffer();
  // Only the slot count is checked, so a snapshot of another file with the same number of columns
  // is accepted.
  if (saved.slots.size() != b.slots.size()) throw std::invalid_argument("snapshot of another file");
  b.slots = saved.slots;
  b.position = saved.position;
}

bool DataFile::sameAs(const RecordSnapshot& saved) const {
  const RecordBuffer& b = buffer();
  if (saved.slots.size() != b.slots.size()) return false;
  for (size_t i = 0; i < b.slots.size(); ++i) {
    const Slot &x = b.slots[i], &y = saved.slots[i];
    if (x.i != y.i || x.r != y.r || x.s != y.s) return false;
  }
  return true;
}

std::string_view DataFile::text(int c) const {
  return buffer().slots[c].s;
}
int64_t DataFile::integer(int c) const {
  return buffer().slots[c].i;
}
Decimal DataFile::decimal(int c) const {
  const Column& col = columns_.at(c);
  const Slot& s = buffer().slots[c];
  if (col.type == FieldType::Decimal) return Decimal::fromUnits(s.i, col.places);
  if (col.isText()) return Value(s.s).toDecimal();
  if (col.isReal()) return Value(s.r).toDecimal();
  return Decimal(static_cast<long long>(s.i));
}
double DataFile::real(int c) const {
  const Column& col = columns_.at(c);
  const Slot& s = buffer().slots[c];
  if (col.isReal()) return s.r;
  // Non-real columns go through get, so decimals are unscaled and text is parsed before the
  // conversion.
  return get(c).toReal();
}

void DataFile::setText(int c, std::string_view v) {
  const Column& col = columns_.at(c);
  // A non-text column converts the text through set, which routes to the setter for the column's
  // type.
  if (!col.isText()) return set(c, Value(v));
  loadText(buffer().slots[c].s, v, col);
}

void DataFile::setInteger(int c, int64_t v) {
  const Column& col = columns_.at(c);
  Slot& s = buffer().slots[c];
  // A text column receives the number as its decimal digits.
  if (col.isText()) return setText(c, std::to_string(v));
  if (col.isReal()) {
    s.r = static_cast<double>(v);
    return;
  }
  // Routing through setDecimal scales the value by the column's places.
  if (col.type == FieldType::Decimal) return setDecimal(c, Decimal(static_cast<long long>(v)));
  s.i = wrapInteger(col.type, v);
}

void DataFile::setDecimal(int c, const Decimal& v) {
  const Column& col = columns_.at(c);
  Slot& s = buffer().slots[c];
  if (col.type == FieldType::Decimal) {
    // With 2 places, 3.456 rounds to 3.46 and is stored as 346 units.
    s.i = v.rounded(col.places).units();
    return;
  }
  if (col.isText()) return setText(c, v.toString());
  if (col.isReal()) {
    s.r = v.toDouble();
    return;
  }
  // A whole-number column takes toInt of the decimal, wrapped to the column's width.
  s.i = wrapInteger(col.type, v.toInt());
}

void DataFile::setReal(int c, double v) {
  const Column& col = columns_.at(c);
  if (col.isReal()) {
    buffer().slots[c].r = v;
    return;
  }
  set(c, Value(v));
}

}  // namespace rt
