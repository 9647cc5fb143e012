/*
 * Checks that a file object defined at namespace scope is in the global dictionary without any
 * explicit add. It also checks that the file is found by name and by prefix in any case, that
 * qualified field names resolve to column indexes, and that a key's text form parses into ordered
 * parts marked ascending or descending.
 */
#include "runtime/data/dictionary.h"

#include <gtest/gtest.h>

#include "runtime/data/data_file.h"

namespace rt {
namespace {

FileSchema lookupSchema() {
  FileSchema s;
  s.name = "TSTLOOKUP";
  s.prefix = "TLK";
  // The cases below treat Amount as columns after Code: Amount_2 is column 2 and Amount[3] is
  // column 3, while a bare Amount is no column.
  s.fields = {{"Code", FieldType::String, 4}, {"Amount", FieldType::Decimal, 9, 2, 3}};
  // The "-" marks the second part descending, and the prefix is dropped, so the part's field reads
  // "Amount_1".
  s.keys = {makeKey("KeyCode", "Code, -TLK:Amount_1", true, true)};
  return s;
}

DataFile TSTLOOKUP(lookupSchema());

TEST(DictionaryTest, FindsFilesAndFieldsByNameIgnoringCase) {
  Dictionary& d = Dictionary::global();
  EXPECT_EQ(d.file("tstlookup"), &TSTLOOKUP);
  EXPECT_EQ(d.fileByPrefix("tlk"), &TSTLOOKUP);
  EXPECT_EQ(d.file("NOSUCHFILE"), nullptr);
  struct Case {
    const char* name;
    int column;  // -1: not found
  } cases[] = {{"TLK:Code", 0},    {"tlk:code", 0},     {"TLK:Amount_2", 2}, {"TLK:Amount[3]", 3},
               {"TLK:Amount", -1}, {"TLK:Nothing", -1}, {"XX:Code", -1},     {"Code", -1}};
  for (const Case& c : cases) {
    Dictionary::FieldRef ref;
    bool found = d.findField(c.name, ref);
    EXPECT_EQ(found, c.column >= 0) << c.name;
    if (found) {
      EXPECT_EQ(ref.column, c.column) << c.name;
    }
  }
  // Key names take the file prefix and ignore case: "tlk:keycode" finds KeyCode.
  const KeyDef* key = TSTLOOKUP.key("tlk:keycode");
  ASSERT_NE(key, nullptr);
  ASSERT_EQ(key->parts.size(), 2u);
  EXPECT_EQ(key->parts[0].field, "Code");
  EXPECT_FALSE(key->parts[0].descending);
  EXPECT_EQ(key->parts[1].field, "Amount_1");
  EXPECT_TRUE(key->parts[1].descending);
  EXPECT_TRUE(key->unique && key->noCase);
}

}  // namespace
}  // namespace rt
