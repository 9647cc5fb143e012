// The payee of a payables check in the formats its users show: the name alone (bank files, check
// register), the name or else the code (the reconciliation's work rows) and the items-in-transit
// text.
#include "quindle/payables_payee.h"

#include "globaldata/ap_records.h"
#include "quindle/quindle_test_support.h"
#include "runtime/core/strings.h"

namespace quindle {
namespace {

class PayablesPayee : public testing::CheckFiles {
 protected:
  void SetUp() override {
    CheckFiles::SetUp();
    addHeader(1, "Walk-in Payee");
    addHeader(2, "");
  }
  void addHeader(int32_t checkAid, const char* payee) {
    auto& h = glo::AP06NONAPCHECKHEADER;
    h.clear();
    h.NonAPCheckAID = checkAid;
    h.CheckAID = checkAid;
    h.PayeeName = payee;
    ASSERT_EQ(h.Access.TryInsert(), 0) << h.Access.Error();
  }
};

TEST_F(PayablesPayee, EachReportGetsTheNameOnFileInItsOwnFormat) {
  struct Case {
    bool outside;
    int32_t checkAid;
    const char* vendCode;
    const char* name;     // bank files, register (clipped here)
    const char* workRow;  // the reconciliation's work rows
    const char* text;     // items in transit
  } cases[] = {
      {false, 0, "V00001", "Acme Office Supply", "Acme Office Supply",
       "V00001 - Acme Office Supply"},
      {false, 0, "V99999", "", "V99999", "V99999"},  // vendor not on file
      {true, 1, "NON-AP", "Walk-in Payee", "Walk-in Payee", "Walk-in Payee"},
      {true, 2, "NON-AP", "", "NON-AP", "NON-AP"},  // header with a blank payee
      {true, 9, "NON-AP", "", "NON-AP", "NON-AP"},  // no header row
      {true, 9, "V00001", "", "V00001", "V00001"},  // outside payables: the vendor is not asked
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.vendCode) + " " + std::to_string(c.checkAid));
    EXPECT_EQ(rt::clip(payablesPayee(c.outside, c.checkAid, c.vendCode)), c.name);
    EXPECT_EQ(payablesPayeeOrCode(c.outside, c.checkAid, c.vendCode), c.workRow);
    EXPECT_EQ(payablesPayeeText(c.outside, c.checkAid, c.vendCode), c.text);
  }
  for (char type : {'N', 'D'}) EXPECT_TRUE(writtenOutsidePayables(type)) << type;
  for (char type : {'C', 'P', 'A', ' '}) EXPECT_FALSE(writtenOutsidePayables(type)) << type;
}

}  // namespace
}  // namespace quindle
