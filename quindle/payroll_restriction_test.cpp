// The payroll restriction: the one decision for every user and account (the windows refusing are
// tested with each window and in bankreports/payroll_refusal_test.cpp).
#include "quindle/payroll_restriction.h"

#include "globaldata/checkrec_records.h"
#include "globaldata/globals.h"
#include "quindle/quindle_test_support.h"

namespace quindle {
namespace {

using testing::AddOnWindows;

class PayrollRestriction : public AddOnWindows {
 protected:
  void SetUp() override {
    AddOnWindows::SetUp();
    addBank("1020", "004417829956", "1");
    addBank("1030", "004417829957", " ");
  }
};

TEST_F(PayrollRestriction, OnlyABarredUserIsRefusedAndOnlyForAPayrollAccount) {
  struct Case {
    const char* limit;
    const char* account;
    bool may;
  } cases[] = {
      {"", "1010", true},  {"", "1020", true},   {"N", "1020", true}, {"y", "1020", true},
      {"Y", "1010", true}, {"Y", "1020", false}, {"Y", "1030", true}, {"Y", "9999", true},
  };
  for (const Case& c : cases) {
    glo::GLO_LIMITCRPAYACCT = c.limit;
    EXPECT_EQ(mayUseAccount(c.account), c.may) << "limit '" << c.limit << "', " << c.account;
  }
}

}  // namespace
}  // namespace quindle
