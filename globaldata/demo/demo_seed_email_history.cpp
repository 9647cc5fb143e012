// Demo rows of the statement e-mail history: last month's statement run, mailed to the first
// customers that have an address, with one refused address among them.
#include <string>
#include <vector>

#include "globaldata/ar_records.h"
#include "globaldata/demo/demo_seed_parts.h"

namespace glo::demo {

void seedStatementEmailHistory(SeedRun& run) {
  const rt::Date today = run.today();
  const rt::Date lastStatement = rt::makeDate(rt::monthOf(today), 0, rt::yearOf(today));
  const rt::Date previous = rt::makeDate(rt::monthOf(lastStatement), 0, rt::yearOf(lastStatement));

  struct Sent {
    std::string cust, address;
  };
  std::vector<Sent> sent;
  AR02CUSTOMER.Access.Open();
  AR02CUSTOMER.Access.SetFirst("UKCustCode");
  while (sent.size() < 12 && AR02CUSTOMER.Access.TryNext().found())
    if (!AR02CUSTOMER.EmailAddress.clipped().empty())
      sent.push_back({AR02CUSTOMER.CustCode.clipped(), AR02CUSTOMER.EmailAddress.clipped()});
  AR02CUSTOMER.Access.Close();

  int minute = 0;
  for (const Sent& s : sent) {
    run.start(AR45STATEEMAILHST);
    AR45STATEEMAILHST.CUSTCODE = s.cust;
    AR45STATEEMAILHST.DATESENT = lastStatement + 1;
    AR45STATEEMAILHST.TIMESENT = rt::makeTime(9, 15 + minute++, run.between(0, 59));
    AR45STATEEMAILHST.USERCODE = "JSMITH";
    AR45STATEEMAILHST.EMAILADDRTO = s.address.substr(0, 40);
    AR45STATEEMAILHST.STATEDATE = lastStatement;
    AR45STATEEMAILHST.LASTSTDATE = previous;
    AR45STATEEMAILHST.NOTES = minute == 5 ? "Error 550" : "SENT W/SMTP";
    run.insert(AR45STATEEMAILHST);
  }
}

}  // namespace glo::demo
