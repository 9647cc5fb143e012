#pragma once
// What a statement e-mail run could not record: its row in the user-action log and the e-mail
// history rows of the customers whose statements went out, or whose failed attempts were made,
// with no row written. What was sent stays sent; a run that lost a row did not do its work.
// Thread-safety: the caller's thread.

#include <string>
#include <vector>

namespace zorpel {

struct EmailRunRecord {
  std::string userActionFailure;  // why the run's user-action row could not be written
  std::string historyFailure;     // why the first history row that could not be written was not
  std::vector<std::string> sentUnrecorded;      // customers e-mailed with no history row
  std::vector<std::string> attemptsUnrecorded;  // customers whose failed attempt has no row
  bool complete() const { return userActionFailure.empty() && historyFailure.empty(); }
  // The file that could not be written and why, in the user's words; empty when complete.
  std::string failure() const;
};

// Tells, in one message, each file that could not be written and the customers whose mails went
// out unrecorded (the run is not done). Nothing when every row was written.
void tellEmailRunUnrecorded(const EmailRunRecord& record);

}  // namespace zorpel
