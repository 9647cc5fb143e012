/*
 * Wraps a FileManager so that deleting or updating its current record first applies the
 * dictionary's relation rules to each child file. Restrict refuses when linked child rows exist.
 * Cascade deletes those rows or rewrites their link columns. Clear sets the link columns to empty
 * text or 0, and None does nothing. Rows travel as vectors of TermValue read from the record
 * buffer or from a statement, and a Link built per relation selects a parent row's children. write
 * runs the rules and the primary write inside one Transaction, reporting a refusal as kRestricted
 * and SQL failures as write failures.
 */
#include "runtime/data/relation_manager.h"

#include "runtime/data/dictionary.h"
#include "runtime/data/file_manager_state.h"
#include "runtime/data/row_io.h"
#include "runtime/data/transaction.h"

namespace rt {
namespace {

using Row = std::vector<TermValue>;

// Thrown from the rule functions to abandon the whole change before write commits; write catches
// it and reports its text as kRestricted.
struct Refused {
  std::string text;
};

Row rowFromBuffer(const DataFile& f) {
  Row row(f.columns().size());
  const RecordBuffer& b = f.buffer();
  for (size_t i = 0; i < row.size(); ++i) termFromSlot(row[i], b.slots[i], f.columns()[i], false);
  return row;
}

// first is the statement column of the first field; every caller passes 1 because column 0 holds
// the row's position.
Row rowFromStatement(const DataFile& f, const Statement& st, int first) {
  Row row(f.columns().size());
  for (size_t i = 0; i < row.size(); ++i) {
    int k = first + static_cast<int>(i);
    const Column& c = f.columns()[i];
    if (c.isText())
      row[i].s.assign(st.columnText(k));
    else if (c.isReal())
      row[i].r = st.columnReal(k);
    else
      row[i].i = st.columnInt(k);
  }
  return row;
}

bool same(const TermValue& a, const TermValue& b) {
  return a.i == b.i && a.r == b.r && a.s == b.s;
}

void bindValue(Statement& st, int index, const TermValue& v, const Column& c) {
  if (c.isText())
    st.bind(index, std::string_view(v.s));
  else if (c.isReal())
    st.bind(index, v.r);
  else
    st.bind(index, v.i);
}

// The rows of one relation's child file that belong to a parent row.
struct Link {
  DataFile* child = nullptr;
  std::vector<int> parentColumns, childColumns;
  // The placeholders follow the order of links, and bindParent fills them from the parent row's
  // matching columns.
  std::string where;  // child."a" = ?1 AND child."b" = ?2

  Link(const DataFile& parent, const RelationDef& rel) {
    child = Dictionary::global().file(rel.childFile);
    if (!child) throw SqlError(SQLITE_ERROR, "relation to unknown file " + rel.childFile);
    Database::ensureTable(*child);
    for (const auto& [p, c] : rel.links) {
      parentColumns.push_back(parent.columnOrThrow(p));
      childColumns.push_back(child->columnOrThrow(c));
      if (!where.empty()) where += " AND ";
      where += Database::quote(child->columns()[childColumns.back()].name) + " = ?";
    }
  }
  // first defaults to 1. setLinks passes n+1 because its SET placeholders come first: with two
  // link columns, SET uses ?1 and ?2, and WHERE uses ?3 and ?4.
  void bindParent(Statement& st, const DataFile& parent, const Row& row, int first = 1) const {
    for (size_t i = 0; i < parentColumns.size(); ++i)
      bindValue(st, first + static_cast<int>(i), row[parentColumns[i]],
                parent.columns()[parentColumns[i]]);
  }
  std::vector<std::pair<int64_t, Row>> children(const DataFile& parent, const Row& row) const {
    Statement st(Database::connection(), "SELECT " + RowIo::of(*child).selectList() + " FROM " +
                                             Database::quote(child->name()) + " WHERE " + where);
    bindParent(st, parent, row);
    std::vector<std::pair<int64_t, Row>> out;
    while (st.step()) out.emplace_back(st.columnInt(0), rowFromStatement(*child, st, 1));
    return out;
  }
  bool any(const DataFile& parent, const Row& row) const {
    Statement st(Database::connection(), "SELECT 1 FROM " + Database::quote(child->name()) +
                                             " WHERE " + where + " LIMIT 1");
    bindParent(st, parent, row);
    return st.step();
  }
  // When to is null (Clear), text link columns become empty and the others 0. Otherwise each link
  // column takes the new parent value (Cascade update).
  void setLinks(const DataFile& parent, const Row& from, const Row* to) const {
    std::string sets;
    for (size_t i = 0; i < childColumns.size(); ++i)
      sets += (i ? ", " : "") + Database::quote(child->columns()[childColumns[i]].name) + " = ?";
    const int n = static_cast<int>(childColumns.size());
    FileManager::writeStep(
        *child, "UPDATE " + Database::quote(child->name()) + " SET " + sets + " WHERE " + where,
        [&](Statement& st) {
          for (int i = 0; i < n; ++i) {
            const Column& c = child->columns()[childColumns[i]];
            if (to)
              bindValue(st, i + 1, (*to)[parentColumns[i]], c);
            else if (c.isText())
              st.bind(i + 1, std::string_view());
            else
              st.bind(i + 1, int64_t{0});
          }
          bindParent(st, parent, from, n + 1);
        });
  }
};

void deleteRow(DataFile& file, int64_t pos) {
  FileManager::writeStep(file, RowIo::of(file).deleteSql(),
                         [&](Statement& st) { st.bind(1, pos); });
}

// Applies the delete rules of every relation below `parent` for the row about to go.
void beforeDelete(const DataFile& parent, const Row& row) {
  for (const RelationDef& rel : Dictionary::global().childrenOf(parent.name())) {
    Link link(parent, rel);
    switch (rel.onDelete) {
      case RelationRule::Restrict:
        if (link.any(parent, row))
          throw Refused{"related " + link.child->name() + " records exist"};
        break;
      case RelationRule::Cascade:
        // The rules recurse before each child row is deleted, so grandchildren are handled first.
        // A Restrict anywhere below throws Refused and abandons the whole delete.
        for (const auto& [pos, childRow] : link.children(parent, row)) {
          beforeDelete(*link.child, childRow);
          deleteRow(*link.child, pos);
        }
        break;
      case RelationRule::Clear:
        link.setLinks(parent, row, nullptr);
        break;
      case RelationRule::None:
        break;
    }
  }
}

// Applies the update rules of every relation below `parent` for a row changing from old to new.
void beforeUpdate(const DataFile& parent, const Row& oldRow, const Row& newRow) {
  for (const RelationDef& rel : Dictionary::global().childrenOf(parent.name())) {
    Link link(parent, rel);
    bool changed = false;
    // Only relations whose parent link values changed are considered. Editing a non-link field
    // passes even a Restrict relation.
    for (int c : link.parentColumns) changed = changed || !same(oldRow[c], newRow[c]);
    if (!changed) continue;
    switch (rel.onUpdate) {
      case RelationRule::Restrict:
        if (link.any(parent, oldRow))
          throw Refused{"related " + link.child->name() + " records exist"};
        break;
      case RelationRule::Cascade:
        // The children are read by the old link values before setLinks changes them. Each one's
        // own update rules run with its link columns replaced by the new parent values, and then
        // one UPDATE moves them all.
        for (const auto& [pos, childOld] : link.children(parent, oldRow)) {
          Row childNew = childOld;
          for (size_t i = 0; i < link.childColumns.size(); ++i)
            childNew[link.childColumns[i]] = newRow[link.parentColumns[i]];
          beforeUpdate(*link.child, childOld, childNew);
        }
        link.setLinks(parent, oldRow, &newRow);
        break;
      case RelationRule::Clear:
        link.setLinks(parent, oldRow, nullptr);
        break;
      case RelationRule::None:
        break;
    }
  }
}

}  // namespace

RelationManager::RelationManager(FileManager& primary) : primary_(primary) {}

DataResult RelationManager::Open() {
  // A nonzero open result of the primary file is returned unchanged.
  if (DataResult r = primary_.Open()) return r;
  try {
    const std::string& name = primary_.file().name();
    for (const RelationDef& rel : Dictionary::global().childrenOf(name))
      if (DataFile* f = Dictionary::global().file(rel.childFile)) Database::ensureTable(*f);
    for (const RelationDef& rel : Dictionary::global().parentsOf(name))
      if (DataFile* f = Dictionary::global().file(rel.parentFile)) Database::ensureTable(*f);
  } catch (const SqlError& e) {
    primary_.Close();  // not opened, as its related files cannot be used
    return primary_.driverFailed(e, false);
  }
  return 0;
}

DataResult RelationManager::Close() {
  return primary_.Close();
}

DataResult RelationManager::Delete(bool quiet) {
  return write(quiet, [&](const DataFile& file) {
    beforeDelete(file, rowFromBuffer(file));
    return primary_.TryDelete();
  });
}

DataResult RelationManager::Update(bool quiet) {
  return write(quiet, [&](const DataFile& file) {
    // The buffer already holds the new values, so the old row is read from the database at the
    // buffer's position. A missing row there is reported as kNoRecord.
    Statement st(Database::connection(), RowIo::of(file).positionSql());
    st.bind(1, file.buffer().position);
    if (!st.step()) return primary_.report(data_error::kNoRecord, "", true);
    Row oldRow = rowFromStatement(file, st, 1);
    st.reset();
    beforeUpdate(file, oldRow, rowFromBuffer(file));
    return primary_.TryUpdate();
  });
}

DataResult RelationManager::write(bool quiet,
                                  const std::function<DataResult(const DataFile&)>& change) {
  const DataFile& file = primary_.file();
  // Position 0 means there is no current record to change.
  if (file.buffer().position == 0) return primary_.report(data_error::kNoRecord, "", quiet);
  try {
    Database::ensureTable(file);
    Transaction transaction;
    // A nonzero result from the primary write is reported with the file the error names, and the
    // transaction is not committed.
    if (DataResult r = change(file))
      return primary_.report(r, primary_.Error(), quiet, primary_.state().errorFile);
    transaction.commit();
  } catch (const Refused& r) {
    return primary_.report(data_error::kRestricted, r.text, quiet);
  } catch (const CommitFailed& e) {
    // Read back in the file all the same: the write is done, and doing it again could do it twice.
    if (e.saved() != CommitFailed::Saved::Yes) return primary_.writeFailed(e, quiet);
  } catch (const SqlError& e) {
    return primary_.writeFailed(e, quiet);
  }
  return 0;
}

}  // namespace rt
