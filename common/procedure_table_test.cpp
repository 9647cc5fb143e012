#include "common/procedure_table.h"

#include <gtest/gtest.h>

#include <string>

namespace {

cmn::ProcedureTable& testTable() {
  static cmn::ProcedureTable table;
  return table;
}

int calls = 0;
cmn::WorkOutcome SampleProcedure() {
  ++calls;
  return cmn::WorkOutcome::done();
}

}  // namespace

QEV_EXPORT_PROCEDURE(testTable, SAMPLEPROCEDURE, "SampleProcedure", SampleProcedure, "Tests",
                     QEV_WINDOW, "Sample Window");
QEV_LIST_PROCEDURE(testTable, SAMPLEWITHPARAMETERS, "SampleWithParameters", "Tests", QEV_PROCESS);
QEV_EXPORT_PROCEDURE(testTable, SAMPLEFORCALLER, "SampleForCaller", SampleProcedure, "Tests",
                     QEV_WINDOW, "Sample Dialog", "OK in Sample Window, for the row chosen there");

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
  // Where a procedure that works for its caller is reached, when its export gives it.
  EXPECT_EQ(e[0].openedFrom, nullptr);
  EXPECT_EQ(e[1].openedFrom, nullptr);
  EXPECT_STREQ(e[2].description, "Sample Dialog");
  EXPECT_STREQ(e[2].openedFrom, "OK in Sample Window, for the row chosen there");
  EXPECT_EQ(e[3].name, nullptr);  // terminated
  // Adding after the table was handed out keeps it terminated and complete.
  testTable().add({"Late", "Tests", QEV_REPORT, nullptr, nullptr, nullptr});
  EXPECT_STREQ(testTable().entries()[3].name, "Late");
  EXPECT_EQ(testTable().entries()[4].name, nullptr);
}
