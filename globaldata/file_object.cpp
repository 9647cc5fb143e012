/*
 * Builds each FileObject from its dictionary schema and keeps a process-wide list of all of them,
 * so a file can be found by name. Typed objects add themselves in their constructors.
 * registerDictionary runs once per process: it creates a generic object for each schema the data
 * layer's dictionary does not yet know, then adds the relations. fileObject first maps the name,
 * case-insensitively, to the schema's exact spelling, then searches the list under its mutex.
 */
#include "globaldata/file_object.h"

#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "globaldata/dictionary.h"
#include "runtime/data/dictionary.h"

namespace glo {
namespace {

const rt::FileSchema& schemaOf(std::string_view name) {
  const rt::FileSchema* s = findFileSchema(name);
  if (!s) throw std::invalid_argument("no data file named " + std::string(name));
  return *s;
}

// Every file object, typed or generic, in construction order; guarded by registryMutex().
std::vector<FileObject*>& registry() {
  static std::vector<FileObject*> files;
  return files;
}

std::mutex& registryMutex() {
  static std::mutex m;
  return m;
}

// Objects of the files that have no typed object of their own (names-only files).
std::vector<std::unique_ptr<FileObject>>& genericFiles() {
  static std::vector<std::unique_ptr<FileObject>> files;
  return files;
}

}  // namespace

FileObject::FileObject(std::string_view fileName) : rt::DataFile(schemaOf(fileName)) {
  std::lock_guard lock(registryMutex());
  registry().push_back(this);
}

void registerDictionary() {
  static std::once_flag once;
  std::call_once(once, [] {
    auto& dictionary = rt::Dictionary::global();
    for (const auto& schema : allFileSchemas()) {
      // Schemas the data layer's dictionary already knows are skipped, so only files with no
      // object yet get a generic one.
      if (!dictionary.file(schema.name))
        genericFiles().push_back(std::make_unique<FileObject>(schema.name));
    }
    for (const auto& relation : allRelations()) dictionary.addRelation(relation);
  });
}

FileObject* fileObject(std::string_view fileName) {
  registerDictionary();
  const rt::FileSchema* schema = findFileSchema(fileName);
  if (!schema) return nullptr;
  std::lock_guard lock(registryMutex());
  for (FileObject* f : registry())
    if (f->name() == schema->name) return f;
  return nullptr;
}

}  // namespace glo
