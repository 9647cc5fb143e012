#include "common/procedure_table.h"

#include <gtest/gtest.h>

#include <string>

namespace {

cmn::ProcedureTable& testTable() {
  static cmn::ProcedureTable table;
  return table;
}

int calls = 0;
void SampleProcedure() {
  ++calls;
}

}  // namespace

QEV_EXPORT_PROCEDURE(testTable, SAMPLEPROCEDURE, "SampleProcedure", SampleProcedure, "Tests",
                     QEV_WINDOW, "Sample Window");
QEV_LIST_PROCEDURE(testTable, SAMPLEWITHPARAMETERS, "SampleWithParameters", "Tests", QEV_PROCESS);

TEST(ProcedureTable, ListsExportsAndCallsThroughTheCEntryPoint) {
  const QevProcedureInfo* e = testTable().entries();
  ASSERT_STREQ(e[0].name, "SampleProcedure");
  ASSERT_NE(e[0].entry, nullptr);
  e[0].entry();
  QEV_SAMPLEPROCEDURE();
  EXPECT_EQ(calls, 2);
  EXPECT_STREQ(e[1].name, "SampleWithParameters");
  EXPECT_EQ(e[1].entry, nullptr);
  // The description a user knows a procedure by, when its export gives one.
  EXPECT_STREQ(e[0].description, "Sample Window");
  EXPECT_EQ(e[1].description, nullptr);
  EXPECT_EQ(e[2].name, nullptr);  // terminated
  // Adding after the table was handed out keeps it terminated and complete.
  testTable().add({"Late", "Tests", QEV_REPORT, nullptr, nullptr});
  EXPECT_STREQ(testTable().entries()[2].name, "Late");
  EXPECT_EQ(testTable().entries()[3].name, nullptr);
}
