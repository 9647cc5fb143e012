// The typed file objects (*_records.h/.cpp) are written from the dictionary's schemas. This test
// writes them again from the schemas and compares: a field added to a schema without its typed
// member (or the reverse) fails here, with the up-to-date text left in the build folder to
// copy over the source.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "globaldata/dictionary.h"

namespace {

// Picks the records file area from the start of the name; the first match wins. For example,
// "PA05CHECKHIST" gives "pa" and "IN03LOCATION" gives "in". The single name WTD joins "ar", and
// every unmatched name lands in "system".
std::string areaOf(const std::string& n) {
  auto starts = [&](const char* p) { return n.rfind(p, 0) == 0; };
  if (starts("AR") || n == "WTD") return "ar";
  if (starts("AP")) return "ap";
  if (starts("PA")) return "pa";
  if (starts("GL")) return "gl";
  if (starts("CHECKREC") || starts("ZK")) return "checkrec";
  if (starts("IN")) return "in";
  return "system";
}

// String, CString and Memo all share StringField. The return after the switch yields "" only for a
// value outside the enum.
const char* handleOf(rt::FieldType t) {
  switch (t) {
    case rt::FieldType::String:
    case rt::FieldType::CString:
    case rt::FieldType::Memo:
      return "rt::StringField";
    case rt::FieldType::Decimal:
      return "rt::DecimalField";
    case rt::FieldType::Date:
      return "rt::DateField";
    case rt::FieldType::Time:
      return "rt::TimeField";
    case rt::FieldType::Byte:
      return "rt::ByteField";
    case rt::FieldType::Short:
      return "rt::ShortField";
    case rt::FieldType::UShort:
      return "rt::UShortField";
    case rt::FieldType::Long:
      return "rt::LongField";
    case rt::FieldType::ULong:
      return "rt::ULongField";
    case rt::FieldType::Real:
      return "rt::RealField";
  }
  return "";
}

// File name -> expected text of every *_records.h and *_records.cpp.
std::map<std::string, std::string> expectedSources() {
  // Every area that areaOf can return appears here, so titles.at() finds a title for each one.
  const std::map<std::string, std::string> titles = {{"ar", "receivables"},
                                                     {"ap", "payables"},
                                                     {"pa", "payroll"},
                                                     {"gl", "general-ledger"},
                                                     {"checkrec", "bank reconciliation"},
                                                     {"in", "inventory"},
                                                     {"system", "suite-wide"}};
  std::map<std::string, std::vector<const rt::FileSchema*>> byArea;
  // Names-only schemas are skipped, so those files get no typed object.
  for (const auto& s : glo::allFileSchemas())
    if (!s.namesOnly) byArea[areaOf(s.name)].push_back(&s);
  std::map<std::string, std::string> out;
  // Each area yields one .h and one .cpp. Within an area, files keep the order of
  // allFileSchemas().
  for (const auto& [area, files] : byArea) {
    std::ostringstream h, c;
    // This header text must match the source byte for byte, down to the comment wording and blank
    // lines.
    h << "#pragma once\n// Typed objects of the " << titles.at(area)
      << " files: one process-wide object per file, named\n"
         "// like the file, with a member per field. Thread-safety: as glo::FileObject (record "
         "buffers\n"
         "// are per thread).\n\n#include \"globaldata/file_object.h\"\n\nnamespace glo {\n";
    c << "#include \"globaldata/" << area << "_records.h\"\n\nnamespace glo {\n\n";
    for (const auto* s : files) {
      h << "\nclass " << s->name << "File : public FileObject {\n public:\n  " << s->name
        << "File() : FileObject(\"" << s->name << "\") {}\n";
      for (const auto& f : s->fields)
        h << "  " << handleOf(f.type) << " " << f.name << "{*this, \"" << f.name << "\"};\n";
      h << "};\nextern GLO_API " << s->name << "File " << s->name << ";\n";
      c << s->name << "File " << s->name << ";\n";
    }
    h << "\n}  // namespace glo\n";
    c << "\n}  // namespace glo\n";
    out[area + "_records.h"] = h.str();
    out[area + "_records.cpp"] = c.str();
  }
  return out;
}

TEST(Records, TypedObjectsMatchTheSchemas) {
  // QEV_GLOBALDATA_DIR comes from the build. Asserting dictionary.h catches a wrong folder, which
  // would otherwise report every file as out of step.
  const std::filesystem::path dir = QEV_GLOBALDATA_DIR;
  ASSERT_TRUE(std::filesystem::exists(dir / "dictionary.h")) << dir;
  for (const auto& [name, expected] : expectedSources()) {
    // A file that cannot be opened reads as empty text, so it counts as out of step and gets
    // written out.
    std::ifstream in(dir / name);
    std::stringstream actual;
    actual << in.rdbuf();
    if (actual.str() != expected) {
      // The expected text goes to the working directory, leaving the source untouched. Copying it
      // over the source brings the file back in step.
      std::ofstream(std::filesystem::current_path() / name) << expected;
      ADD_FAILURE() << name << " is out of step with the schemas; the current text is in "
                    << (std::filesystem::current_path() / name);
    }
  }
}

}  // namespace
