/*
 * Turns a view's files, joins, order and filter into one SQLite SELECT and steps it row by row,
 * loading each joined file's record buffer from every row read. Impl::build lays out the SQL text
 * and the row's column layout after each change of files or order. prepare adds the filter and a
 * seek from the last row or from the Set values, and caches the statement by its text. step
 * prepares again whenever the direction, the connection or the thread's write count has changed,
 * and checks in C++ any filter part SQL cannot hold. Count and CountBefore reuse the same FROM
 * tail and filter.
 */
#include "runtime/data/view.h"

#include <map>
#include <stdexcept>

#include "runtime/data/database_connection.h"
#include "runtime/data/key_order.h"
#include "runtime/data/row_io.h"
#include "runtime/data/sql_alias.h"

namespace rt {

namespace {

// Compares ASCII letters without case; strings of different lengths never match.
bool sameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// Only blanks are stripped, not tabs, and an all-blank input gives an empty string.
std::string trim(std::string_view s) {
  size_t a = 0, b = s.size();
  while (a < b && s[a] == ' ') ++a;
  while (b > a && s[b - 1] == ' ') --b;
  return std::string(s.substr(a, b - a));
}

}  // namespace

struct View::Impl {
  struct Link {
    // Equates rightColumn of the file being joined with leftColumn of the earlier file leftFile.
    int leftFile, leftColumn, rightColumn;
  };
  struct Join {
    JoinKind kind = JoinKind::Inner;
    std::vector<Link> links;
  };
  struct Term {
    // upper wraps the column in upper(); noCase is only set from a key and only takes effect on
    // text columns.
    int file, column;
    bool upper, descending, noCase;
  };

  std::vector<DataFile*> files;
  std::vector<Join> joins;  // [i] joins files[i]; joins[0] unused
  FilterScope scope;
  FilterExpression filter;
  bool filterBroken = false;
  std::vector<Term> orderFields;  // the order's own terms
  std::vector<OrderTerm> terms;   // order terms plus one position term per file
  bool dirty = true;              // SQL to be built again
  std::string selectFrom;         // SELECT ... FROM ... JOIN ...
  std::string from;               // FROM ... JOIN ... (the tail of selectFrom)
  int columnsPerRow = 0;
  std::vector<int> firstColumn;  // index of each file's position column in the row
  int termBase = 0;              // first column holding the term values

  // Scan state, as in the file manager.
  bool started = false;
  // Set turns this on and SetFirst turns it off; it is only read while no row has been read since.
  bool fromValues = false;
  size_t fromCount = 0;
  // fromValues_ holds the Set values for the first fromCount terms; last holds every term's value
  // from the row last loaded, so a new statement can seek past that row.
  std::vector<TermValue> fromValues_, last;
  bool haveRow = false;
  // Points into statements: std::map nodes do not move on insertion, so the pointer stays usable
  // until the map is cleared.
  Statement* live = nullptr;
  bool liveForward = true;
  // The thread's write count when live was prepared; a different count means something was written
  // since, and the statement is prepared again.
  int64_t liveMark = 0;
  // Keyed by the full SQL text, so a count query and a scan query never share a statement.
  std::map<std::string, Statement> statements;
  uint64_t serial = 0;  // the connection the statements were prepared on

  // File 0, the primary, is never outer.
  bool isOuter(int f) const { return f > 0 && joins[f].kind == JoinKind::Outer; }

  // For an outer-joined file a missing row reads as '' for text and 0 otherwise, so the order and
  // the filter see blank or zero rather than NULL.
  std::string columnSql(int f, int column) const {
    const Column& c = files[f]->columns()[column];
    std::string e = tableAlias(static_cast<int>(f)) + "." + Database::quote(c.name);
    if (isOuter(f)) e = "COALESCE(" + e + (c.isText() ? ", '')" : ", 0)");
    return e;
  }

  // For "TCU:Code" the text before the colon is matched without case against each file's prefix,
  // or its name when it has no prefix. The first matching file decides: an unknown column there
  // returns false without trying later files.
  bool resolveField(std::string_view name, int& file, int& column) const {
    auto colon = name.find(':');
    if (colon == std::string_view::npos) return false;
    for (size_t f = 0; f < files.size(); ++f) {
      const DataFile* df = files[f];
      if (sameNoCase(df->prefix().empty() ? df->name() : df->prefix(), name.substr(0, colon))) {
        column = df->column(name.substr(colon + 1));
        file = static_cast<int>(f);
        return column >= 0;
      }
    }
    return false;
  }

  // With a customer file of 4 columns joined to an item file of 4 columns, firstColumn is {0, 5}
  // and termBase is 10. An order "+TCU:Code,-TOI:TransDate" then gives four terms, two order and
  // two position terms, read from columns 10 to 13. The position terms come last, so rows that are
  // equal on the order still have a fixed order.
  void build() {
    terms.clear();
    for (const Term& t : orderFields) {
      const Column& c = files[t.file]->columns()[t.column];
      std::string e = columnSql(t.file, t.column);
      if (t.upper) e = "upper(" + e + ")";
      terms.push_back({e, t.descending, t.noCase && c.isText(), c.isText(), c.isReal()});
    }
    // Position terms are always ascending, whatever the order's signs.
    for (size_t f = 0; f < files.size(); ++f) {
      std::string pos = tableAlias(static_cast<int>(f)) + ".\"qev_pos\"";
      if (isOuter(static_cast<int>(f))) pos = "COALESCE(" + pos + ", 0)";
      terms.push_back({pos, false, false, false, false});
    }
    std::string select = "SELECT ";
    int col = 0;
    firstColumn.clear();
    for (size_t f = 0; f < files.size(); ++f) {
      firstColumn.push_back(col);
      std::string alias = tableAlias(static_cast<int>(f)) + ".";
      select += (f ? ", " : "") + alias + "\"qev_pos\"";
      for (const Column& c : files[f]->columns()) select += ", " + alias + Database::quote(c.name);
      col += 1 + static_cast<int>(files[f]->columns().size());
    }
    termBase = col;
    for (const OrderTerm& t : terms) select += ", " + t.expr;
    // The primary file takes no join; each later file joins on all of its links ANDed, as a LEFT
    // JOIN when outer.
    from = " FROM " + Database::quote(files[0]->name()) + " t0";
    for (size_t f = 1; f < files.size(); ++f) {
      from += joins[f].kind == JoinKind::Outer ? " LEFT JOIN " : " JOIN ";
      from += Database::quote(files[f]->name()) + " " + tableAlias(static_cast<int>(f)) + " ON ";
      for (size_t i = 0; i < joins[f].links.size(); ++i) {
        const Link& l = joins[f].links[i];
        if (i) from += " AND ";
        from += tableAlias(static_cast<int>(f)) + "." +
                Database::quote(files[f]->columns()[l.rightColumn].name) + " = " +
                tableAlias(l.leftFile) + "." +
                Database::quote(files[l.leftFile]->columns()[l.leftColumn].name);
      }
    }
    selectFrom = select + from;
    dirty = false;
  }

  // Only drops the pointer; the statement stays cached and is reset when statement() hands it out
  // again.
  void resetScan() {
    haveRow = false;
    live = nullptr;
  }

  // A new statement is prepared on Database::connection(); a cached one is reset so it starts
  // again from its first row.
  Statement& statement(const std::string& sql) {
    auto it = statements.find(sql);
    if (it == statements.end())
      it = statements.emplace(sql, Statement(Database::connection(), sql)).first;
    it->second.reset();
    return it->second;
  }

  // Binds the filter's values from parameter 1; returns the next parameter's index.
  int bindFilter(Statement& st) {
    // The filter's placeholders are numbered first, so the seek's parameters follow them; this is
    // why the WHERE puts the filter before the seek.
    int index = 1;
    for (const Value& v : filter.sqlParameters()) {
      if (v.isString())
        st.bind(index++, std::string_view(v.toString()));
      else if (v.kind() == Value::Kind::Real)
        st.bind(index++, v.toReal());
      else
        st.bind(index++, v.toInt());
    }
    return index;
  }

  // Prepares the statement reading from the scan's position in the given direction.
  void prepare(bool forward) {
    if (dirty) build();
    std::vector<int> binds;
    std::string where = filter.sql();
    const std::vector<TermValue>* values = nullptr;
    std::string seek;
    if (haveRow) {
      seek = seekCondition(terms, terms.size(), forward, false, binds);
      values = &last;
    } else if (fromValues) {
      seek = seekCondition(terms, fromCount, forward, true, binds);
      values = &fromValues_;
    }
    std::string sql = selectFrom;
    if (!where.empty() || !seek.empty()) {
      sql += " WHERE ";
      if (!where.empty()) sql += "(" + where + ")";
      if (!where.empty() && !seek.empty()) sql += " AND ";
      sql += seek;
    }
    sql += orderByClause(terms, forward);
    Statement& st = statement(sql);
    int index = bindFilter(st);
    // binds holds the term indexes seekCondition used; each is bound with the matching value from
    // last or from the Set values.
    for (int b : binds) bindTerm(st, index++, terms[b], (*values)[b]);
    live = &st;
    liveForward = forward;
    liveMark = ThreadConnection::current().writeCount;
  }

  // Each file's buffer reads from its own first column. The term values are then kept in last by
  // their type, so the next prepare can seek past this row.
  void loadRow() {
    for (size_t f = 0; f < files.size(); ++f) RowIo::of(*files[f]).loadRow(*live, firstColumn[f]);
    last.resize(terms.size());
    for (size_t t = 0; t < terms.size(); ++t) {
      int k = termBase + static_cast<int>(t);
      if (terms[t].text)
        last[t].s.assign(live->columnText(k));
      else if (terms[t].real)
        last[t].r = live->columnReal(k);
      else
        last[t].i = live->columnInt(k);
    }
    haveRow = true;
  }
};

// joins[0] is a placeholder that keeps joins index-aligned with files; scope mirrors files, and
// the primary is never outer.
View::View(DataFile& primary) : impl_(std::make_unique<Impl>()) {
  impl_->files.push_back(&primary);
  impl_->joins.emplace_back();
  impl_->scope.files.push_back(&primary);
  impl_->scope.outer.push_back(false);
}

View::~View() = default;

// Each pair's left field must name a file already in the view (lf < rf), and its right field must
// name the file just added, e.g. {"TCU:Code", "TOI:Cust"}.
View& View::join(DataFile& file, std::vector<std::pair<std::string, std::string>> on,
                 JoinKind kind) {
  Impl& m = *impl_;
  m.files.push_back(&file);
  Impl::Join j;
  j.kind = kind;
  for (const auto& [left, right] : on) {
    int lf = -1, lc = -1, rf = -1, rc = -1;
    if (!m.resolveField(left, lf, lc) || !m.resolveField(right, rf, rc) ||
        rf != static_cast<int>(m.files.size()) - 1 || lf >= rf)
      throw std::invalid_argument("bad join link " + left + " = " + right);
    j.links.push_back({lf, lc, rc});
  }
  m.joins.push_back(std::move(j));
  m.scope.files.push_back(&file);
  m.scope.outer.push_back(kind == JoinKind::Outer);
  m.dirty = true;
  return *this;
}

// Every bound name equal without case is replaced, so "mod:code" replaces the getter of
// "MOD:Code"; the filter is then parsed again.
void View::bind(std::string name, std::function<Value()> getter) {
  auto& names = impl_->scope.names;
  bool replaced = false;
  for (auto& [bound, g] : names) {
    if (sameNoCase(bound, name)) {
      g = getter;
      replaced = true;
    }
  }
  if (!replaced) names.emplace_back(std::move(name), std::move(getter));
  rebindFilter();
}

// A filter set before its names were bound is resolved again with the names bound now.
void View::rebindFilter() {
  if (!filterText_.empty()) setFilter(std::string(filterText_));
}

void View::bind(std::string name, const Value* variable) {
  // Only the pointer is captured, so each read gets the variable's value at that moment.
  bind(std::move(name), [variable] { return *variable; });
}

void View::bindFile(DataFile& file) {
  impl_->scope.boundFiles.push_back(&file);
  rebindFilter();
}

void View::unbindAll() {
  impl_->scope.names.clear();
  impl_->scope.boundFiles.clear();
}

// "-UPPER(TCU:Name), +TCU:Code" gives two terms: the first descending and upper, the second
// ascending. Blank parts between commas are skipped.
int View::setOrder(std::string_view order) {
  Impl& m = *impl_;
  std::vector<Impl::Term> fields;
  size_t start = 0;
  while (start < order.size()) {
    size_t comma = order.find(',', start);
    if (comma == std::string_view::npos) comma = order.size();
    std::string part = trim(order.substr(start, comma - start));
    start = comma + 1;
    if (part.empty()) continue;
    bool descending = false;
    if (part[0] == '+' || part[0] == '-') {
      descending = part[0] == '-';
      part = trim(part.substr(1));
    }
    bool upper = false;
    // size > 7 keeps an empty "UPPER()" from being taken as a wrapper.
    if (part.size() > 7 && sameNoCase(part.substr(0, 6), "UPPER(") && part.back() == ')') {
      upper = true;
      part = trim(part.substr(6, part.size() - 7));
    }
    int f = -1, c = -1;
    if (!m.resolveField(part, f, c))
      return fail(data_error::kBadExpression, "unknown order field " + part);
    fields.push_back({f, c, upper, descending, false});
  }
  m.orderFields = std::move(fields);
  orderText_ = std::string(order);
  m.dirty = true;
  // last held the old terms' values, so a seek from it would no longer fit.
  m.resetScan();
  errorCode_ = 0;
  return 0;
}

// The terms come from the primary file's key parts, with the key's own direction and case rule.
int View::setOrderKey(std::string_view keyName) {
  Impl& m = *impl_;
  const KeyDef* key = m.files[0]->key(keyName);
  if (!key) return fail(data_error::kBadExpression, "unknown key " + std::string(keyName));
  m.orderFields.clear();
  for (const KeyPart& p : key->parts)
    m.orderFields.push_back(
        {0, m.files[0]->columnOrThrow(p.field), false, p.descending, key->noCase});
  orderText_ = key->name;
  m.dirty = true;
  m.resetScan();
  errorCode_ = 0;
  return 0;
}

// The scan is dropped first, so even a failed filter ends the current read.
int View::setFilter(std::string_view filter) {
  Impl& m = *impl_;
  m.resetScan();
  filterText_ = std::string(filter);
  try {
    m.filter = FilterExpression::parse(filter, m.scope);
    m.filterBroken = false;
    errorCode_ = 0;
    errorText_.clear();
    return 0;
  } catch (const std::invalid_argument& e) {
    // A filter that cannot be used lets no row through rather than every row.
    m.filter = FilterExpression();
    m.filterBroken = true;
    return fail(data_error::kBadExpression, e.what());
  }
}

int View::Open() {
  Impl& m = *impl_;
  if (m.filterBroken) return fail(errorCode_, errorText_);
  try {
    for (DataFile* f : m.files) Database::ensureTable(*f);
    // Prepared now, so that a view SQLite cannot read fails here, as a view that cannot be
    // opened, rather than at its first record.
    m.resetScan();
    m.prepare(true);
  } catch (const SqlError& e) {
    m.resetScan();
    return fail(data_error::kDriver, e.what());
  }
  // Reset again, so the first Next prepares from the Set or SetFirst state it finds then.
  m.resetScan();
  return 0;
}

int View::fail(int code, std::string text) {
  errorCode_ = code;
  errorText_ = std::move(text);
  // The standard warnings read the thread's error status: it carries this error, not an older one.
  setErrorStatus(errorCode_, errorText_);
  return errorCode_;
}

// Drops every cached statement; the next read prepares again.
void View::Close() {
  impl_->resetScan();
  impl_->statements.clear();
}

// With three order fields, Set(1) compares only the first, while Set(0) or Set(5) compares all
// three. The values come from each term's file buffer with upper applied, so they compare like the
// SQL expressions.
void View::Set(int parts) {
  Impl& m = *impl_;
  m.resetScan();
  m.started = true;
  m.fromValues = true;
  size_t n = m.orderFields.size();
  m.fromCount = (parts <= 0 || static_cast<size_t>(parts) > n) ? n : static_cast<size_t>(parts);
  m.fromValues_.resize(m.fromCount);
  for (size_t i = 0; i < m.fromCount; ++i) {
    const Impl::Term& t = m.orderFields[i];
    const DataFile& f = *m.files[t.file];
    termFromSlot(m.fromValues_[i], f.buffer().slots[t.column], f.columns()[t.column], t.upper);
  }
  rowsRead_ = 0;
}

void View::SetFirst() {
  Impl& m = *impl_;
  m.resetScan();
  m.started = true;
  m.fromValues = false;
  rowsRead_ = 0;
}

int64_t View::Count() {
  return count(false);
}
int64_t View::CountBefore() {
  return count(true);
}

// Returns -1 for a broken filter, for a filter with a part checked row by row, and for CountBefore
// before any row. Only the FROM tail is used, so no columns are selected.
int64_t View::count(bool beforeLastRow) {
  Impl& m = *impl_;
  if (m.filterBroken || !m.filter.fullyPushed() || (beforeLastRow && !m.haveRow)) return -1;
  try {
    for (DataFile* f : m.files) Database::ensureTable(*f);
    ThreadConnection& conn = ThreadConnection::current();
    if (m.serial != conn.serial) {  // statements of a closed connection are of no use
      m.live = nullptr;
      m.statements.clear();
      m.serial = conn.serial;
    }
    if (m.dirty) m.build();
    // A live scan keeps its statement: counting must not disturb it.
    std::vector<int> binds;
    std::string where = m.filter.sql();
    std::string seek =
        beforeLastRow ? seekCondition(m.terms, m.terms.size(), false, false, binds) : "";
    std::string sql = "SELECT COUNT(*)" + m.from;
    if (!where.empty() || !seek.empty()) {
      sql += " WHERE ";
      if (!where.empty()) sql += "(" + where + ")";
      if (!where.empty() && !seek.empty()) sql += " AND ";
      sql += seek;
    }
    Statement& st = m.statement(sql);
    int index = m.bindFilter(st);
    for (int b : binds) bindTerm(st, index++, m.terms[b], m.last[b]);
    const int64_t n = st.step() ? st.columnInt(0) : -1;
    st.reset();
    return n;
  } catch (const SqlError&) {
    return -1;
  }
}

// A failure names every file of the view, e.g. "TSTCUST and TSTOPEN".
ReadResult View::result(int code) const {
  if (code == data_error::kNone) return ReadResult::record();
  if (code == data_error::kNoRecord) return ReadResult::none(code);
  std::string files;
  for (const DataFile* f : impl_->files) files += (files.empty() ? "" : " and ") + f->name();
  return ReadResult::failure(code, errorText_, false, files);
}

ReadResult View::Next() {
  return result(step(true));
}
ReadResult View::Previous() {
  return result(step(false));
}

int View::step(bool forward) {
  Impl& m = *impl_;
  if (m.filterBroken) return fail(data_error::kBadExpression, errorText_);
  try {
    if (!m.started) SetFirst();
    ThreadConnection& conn = ThreadConnection::current();
    if (m.serial != conn.serial) {  // statements of a closed connection are of no use
      m.live = nullptr;
      m.statements.clear();
      m.serial = conn.serial;
    }
    int64_t mark = conn.writeCount;
    // Because the new statement seeks from last, a write during the read continues the scan after
    // the row just read.
    if (!m.live || m.liveForward != forward || m.liveMark != mark) {
      for (DataFile* f : m.files) Database::ensureTable(*f);
      m.prepare(forward);
    }
    bool residual = !m.filter.fullyPushed();
    while (m.live->step()) {
      m.live->markLive();
      m.loadRow();
      // A row that fails the C++ check is skipped and does not count in rowsRead_.
      if (residual && !m.filter.passesResidual()) continue;
      ++rowsRead_;
      errorCode_ = 0;
      return 0;
    }
    // haveRow stays set, so the next Next or Previous prepares from the last row delivered.
    m.live->reset();
    m.live = nullptr;
    errorCode_ = data_error::kNoRecord;
    errorText_ = "Record Not Available";
    return errorCode_;
  } catch (const SqlError& e) {
    // A read that failed ends: left positioned, it would keep the thread on an old snapshot.
    if (m.live) m.live->reset();
    m.live = nullptr;
    return fail(data_error::kDriver, e.what());
  }
}

}  // namespace rt
