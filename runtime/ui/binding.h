#pragma once
// A use variable bound to a control: a getter and a setter of rt::Value. Window procedures
// bind record fields, module variables and locals by use name when they open a window.
// Thread-safety: a binding touches its variable without locking; it belongs to the thread that
// opened the window (record buffers and threaded globals are per thread).

#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "runtime/core/date_time.h"
#include "runtime/core/value.h"

namespace rt::ui {

struct Binding {
  Binding() = default;
  Binding(std::function<rt::Value()> getter, std::function<void(const rt::Value&)> setter,
          std::function<bool(const rt::Value&)> holds = {})
      : get(std::move(getter)), set(std::move(setter)), accepts(std::move(holds)) {}

  std::function<rt::Value()> get;
  std::function<void(const rt::Value&)> set;
  // Whether the variable can hold a value read from the control (unset: any). An entry refuses a
  // value it cannot hold as it refuses text its picture cannot read.
  std::function<bool(const rt::Value&)> accepts;
  // The most characters the variable holds (0: no limit): a text box takes no more.
  int chars = 0;

  bool bound() const { return static_cast<bool>(get); }
  bool holds(const rt::Value& v) const { return !accepts || accepts(v); }
};

// Use name -> binding, handed to the window when it opens. Names are matched ignoring case
// and a leading '?'.
using Bindings = std::vector<std::pair<std::string, Binding>>;

inline Binding bindValue(rt::Value& v) {
  return {[&v] { return v; }, [&v](const rt::Value& n) { v = n; }};
}
inline Binding bindString(std::string& s) {
  return {[&s] { return rt::Value(s); }, [&s](const rt::Value& n) { s = n.toString(); }};
}
// What a whole-number variable of `low` to `high` holds: the check of every binding to one, so no
// entry takes a number its variable would wrap.
inline std::function<bool(const rt::Value&)> holdsWhole(long long low, long long high) {
  return [low, high](const rt::Value& n) {
    const long long v = n.toInt();
    return v >= low && v <= high;
  };
}
inline Binding bindInt(int& i) {
  return {[&i] { return rt::Value(i); },
          [&i](const rt::Value& n) { i = static_cast<int>(n.toInt()); },
          holdsWhole(std::numeric_limits<int>::min(), std::numeric_limits<int>::max())};
}
// An unsigned 32-bit variable (a check number): an entry refuses what it cannot hold.
inline Binding bindULong(uint32_t& u) {
  return {[&u] { return rt::Value(static_cast<long long>(u)); },
          [&u](const rt::Value& n) { u = static_cast<uint32_t>(n.toInt()); },
          holdsWhole(0, std::numeric_limits<uint32_t>::max())};
}
inline Binding bindLong(long& i) {
  return {[&i] { return rt::Value(i); },
          [&i](const rt::Value& n) { i = static_cast<long>(n.toInt()); }};
}
// A one-letter flag ('Y' / 'N'): shown as a one-character string; an empty entry stores a blank.
inline Binding bindChar(char& c) {
  return {[&c] { return rt::Value(std::string(1, c)); },
          [&c](const rt::Value& n) {
            const std::string s = n.toString();
            c = s.empty() ? ' ' : s.front();
          }};
}
inline Binding bindDate(rt::Date& d) {
  return {[&d] { return rt::Value(d); },
          [&d](const rt::Value& n) { d = static_cast<rt::Date>(n.toInt()); }};
}
// What a DECIMAL(digits, places) variable holds: the check of every binding to one.
inline std::function<bool(const rt::Value&)> holdsDecimal(int digits, int places) {
  return [digits, places](const rt::Value& n) { return n.toDecimal().fits(digits, places); };
}
// A decimal variable of `digits` digits, `places` of them after the point: an entry refuses a
// value it cannot hold; a value kept is rounded to its places. A decimal is bound only with its
// size, so no entry takes an amount its variable would lose.
inline Binding bindDecimal(rt::Decimal& d, int digits, int places) {
  return {[&d] { return rt::Value(d); },
          [&d, places](const rt::Value& n) { d = n.toDecimal().rounded(places); },
          holdsDecimal(digits, places)};
}
// What a record's field holds, the one rule of every binding to one: a decimal field what its
// DECIMAL(size, places) holds, a text field its size, a whole number its type's range. `column`
// is a data file's column (rt::Column).
template <class Column>
void holdColumn(Binding& b, const Column& column) {
  using Type = decltype(column.type);
  auto whole = [&b](long long low, long long high) { b.accepts = holdsWhole(low, high); };
  switch (column.type) {
    case Type::Decimal:
      b.accepts = holdsDecimal(column.size, column.places);
      break;
    case Type::Byte:
      whole(0, 255);
      break;
    case Type::Short:
      whole(-32768, 32767);
      break;
    case Type::UShort:
      whole(0, 65535);
      break;
    case Type::Long:
      whole(-2147483648LL, 2147483647LL);
      break;
    case Type::ULong:
      whole(0, 4294967295LL);
      break;
    default:
      break;
  }
  if (column.isText()) b.chars = column.size;
}
// A field of a data file (rt::DataFile) by name ("PREFIX:Field"), in the calling thread's record
// buffer.
template <class File>
Binding bindColumn(File& f, std::string field) {
  Binding b{[&f, field] { return f.get(field); },
            [&f, field](const rt::Value& v) { f.set(field, v); }};
  holdColumn(b, f.columns().at(static_cast<std::size_t>(f.columnOrThrow(field))));
  return b;
}
// A data-file field handle (value() / setValue(Value), reading the calling thread's record
// buffer at each call), or anything else with get() -> Value and set(Value).
template <class Field>
requires requires(const Field& f) {
  { f.value() } -> std::convertible_to<rt::Value>;
  f.setValue(rt::Value());
}
Binding bindField(const Field& f) {
  Binding b{[&f] { return rt::Value(f.value()); }, [&f](const rt::Value& n) { f.setValue(n); }};
  if constexpr (requires {
                  f.file().columns();
                  f.column();
                })
    holdColumn(b, f.file().columns().at(static_cast<std::size_t>(f.column())));
  return b;
}
template <class Field>
requires(!requires(const Field& f) { f.value(); }) && requires(Field& f) {
  f.get();
  f.set(rt::Value());
}
Binding bindField(Field& f) {
  return {[&f] { return rt::Value(f.get()); }, [&f](const rt::Value& n) { f.set(n); }};
}
// Read-only binding for computed display strings.
inline Binding bindGetter(std::function<rt::Value()> get) {
  return {std::move(get), [](const rt::Value&) {}};
}

}  // namespace rt::ui
