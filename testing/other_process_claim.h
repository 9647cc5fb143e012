#pragma once
// Another program on the same data folder holding a claim (cmn::DataClaim), as a second user's
// running job would: a child process signed in as `user` takes the claim and keeps it until the
// object ends (the child is killed, which frees it as any ending process does).

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "common/data_claim.h"
#include "globaldata/globals.h"

namespace qev::testing {

class ClaimInOtherProcess {
 public:
  ClaimInOtherProcess(const std::string& subject, const std::string& user) {
    int ready[2];
    if (::pipe(ready) != 0) ADD_FAILURE() << "no pipe";
    child_ = ::fork();
    if (child_ == 0) {
      glo::GLO_SECUSERPASSWORD.set(user);
      const cmn::DataClaim claim(subject);
      const char held = claim.held() ? 'y' : 'n';
      (void)!::write(ready[1], &held, 1);
      for (;;) ::pause();
    }
    char held = 0;
    if (::read(ready[0], &held, 1) != 1 || held != 'y')
      ADD_FAILURE() << "the other process did not get " << subject;
    ::close(ready[0]);
    ::close(ready[1]);
  }
  ~ClaimInOtherProcess() {
    ::kill(child_, SIGKILL);
    ::waitpid(child_, nullptr, 0);
  }
  ClaimInOtherProcess(const ClaimInOtherProcess&) = delete;
  ClaimInOtherProcess& operator=(const ClaimInOtherProcess&) = delete;

 private:
  pid_t child_ = -1;
};

}  // namespace qev::testing
