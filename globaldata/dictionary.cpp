/*
 * Collects every area's file schemas and relations into two lists, once per process, and finds a
 * schema by name without regard to ASCII case. The area lists are appended in a fixed order. The
 * names-only files are computed from the schemas already collected, so they must be appended last.
 * Both lists are function-local statics, built on the first call. findFileSchema scans the list in
 * order and returns the first match.
 */
#include "globaldata/dictionary.h"

#include <algorithm>
#include <cctype>

namespace glo {
namespace {

bool sameName(std::string_view a, std::string_view b) {
  // Sizes are compared first, so std::equal never reads past the end of b: "gl01" matches "GL01",
  // but "GL0" does not.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) ==
                  std::toupper(static_cast<unsigned char>(y));
         });
}

std::vector<rt::FileSchema> buildAll() {
  std::vector<rt::FileSchema> all;
  for (auto area : {dict::arFiles, dict::apFiles, dict::paFiles, dict::glFiles, dict::checkRecFiles,
                    dict::inFiles, dict::systemFiles}) {
    auto files = area();
    all.insert(all.end(), std::make_move_iterator(files.begin()),
               std::make_move_iterator(files.end()));
  }
  auto names = dict::namesOnlyFiles(all);
  all.insert(all.end(), std::make_move_iterator(names.begin()),
             std::make_move_iterator(names.end()));
  return all;
}

std::vector<rt::RelationDef> buildRelations() {
  std::vector<rt::RelationDef> all;
  for (auto area : {dict::arRelations, dict::apRelations, dict::paRelations, dict::glRelations}) {
    auto rels = area();
    all.insert(all.end(), rels.begin(), rels.end());
  }
  return all;
}

}  // namespace

const std::vector<rt::FileSchema>& allFileSchemas() {
  static const std::vector<rt::FileSchema> all = buildAll();
  return all;
}

const std::vector<rt::RelationDef>& allRelations() {
  static const std::vector<rt::RelationDef> all = buildRelations();
  return all;
}

const rt::FileSchema* findFileSchema(std::string_view name) {
  for (const auto& s : allFileSchemas()) {
    if (sameName(s.name, name)) return &s;
  }
  return nullptr;
}

}  // namespace glo
