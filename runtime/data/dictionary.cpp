/*
 * Keeps one process-wide list of registered DataFile pointers and a list of relation definitions,
 * both behind a single mutex. Lookups by file name, by record prefix, by "PREFIX:Field" text, or
 * by the parent or child side of a relation scan the vectors in registration order. Each returns
 * the first case-insensitive match. findField takes no lock itself: it relies on fileByPrefix to
 * lock, then asks the file for the column.
 */
#include "runtime/data/dictionary.h"

#include "runtime/core/strings.h"
#include "runtime/data/data_file.h"

namespace rt {

// A function-local static is built on its first call, and the language makes that safe across
// threads, so registrations made during static construction find it already made.
Dictionary& Dictionary::global() {
  static Dictionary dictionary;
  return dictionary;
}

void Dictionary::add(DataFile& file) {
  std::lock_guard lock(mutex_);
  files_.push_back(&file);
}

void Dictionary::remove(DataFile& file) {
  std::lock_guard lock(mutex_);
  // std::erase removes every copy of the pointer, so a file added twice leaves with one remove.
  std::erase(files_, &file);
}

void Dictionary::addRelation(RelationDef relation) {
  std::lock_guard lock(mutex_);
  relations_.push_back(std::move(relation));
}

void Dictionary::clearRelations() {
  std::lock_guard lock(mutex_);
  relations_.clear();
}

DataFile* Dictionary::file(std::string_view name) const {
  std::lock_guard lock(mutex_);
  for (DataFile* f : files_)
    if (sameTextNoCase(f->name(), name)) return f;
  return nullptr;
}

// A declared prefix wins over a name because the prefix pass runs over all files first: "TLK"
// finds the file with prefix TLK even when an earlier file without a prefix is named TLK.
DataFile* Dictionary::fileByPrefix(std::string_view prefix) const {
  std::lock_guard lock(mutex_);
  for (DataFile* f : files_)
    if (!f->prefix().empty() && sameTextNoCase(f->prefix(), prefix)) return f;
  for (DataFile* f : files_)  // files declared without a prefix use their name
    if (f->prefix().empty() && sameTextNoCase(f->name(), prefix)) return f;
  return nullptr;
}

// "TLK:Code" splits at the first colon into "TLK" and "Code". No colon, an unknown prefix or a
// negative column returns false and leaves out untouched.
bool Dictionary::findField(std::string_view qualified, FieldRef& out) const {
  auto colon = qualified.find(':');
  if (colon == std::string_view::npos) return false;
  DataFile* f = fileByPrefix(qualified.substr(0, colon));
  if (!f) return false;
  int c = f->column(qualified.substr(colon + 1));
  if (c < 0) return false;
  out = {f, c};
  return true;
}

// Copies are returned, so callers can walk them after the lock is released while other threads add
// or clear relations.
std::vector<RelationDef> Dictionary::childrenOf(std::string_view file) const {
  std::lock_guard lock(mutex_);
  std::vector<RelationDef> out;
  for (const auto& r : relations_)
    if (sameTextNoCase(r.parentFile, file)) out.push_back(r);
  return out;
}

std::vector<RelationDef> Dictionary::parentsOf(std::string_view file) const {
  std::lock_guard lock(mutex_);
  std::vector<RelationDef> out;
  for (const auto& r : relations_)
    if (sameTextNoCase(r.childFile, file)) out.push_back(r);
  return out;
}

}  // namespace rt
