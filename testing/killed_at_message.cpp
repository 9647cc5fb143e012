/*
 * Runs a job in a forked child whose message box service sends the awaited box's text down a pipe
 * and then kills the child. Each side closes the pipe end it does not use. The parent's read
 * therefore ends when the child closes its write end at the box or exits. An empty result thus
 * means no matching box appeared.
 */
#include "testing/killed_at_message.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

#include "runtime/core/message_box.h"

namespace qev_testing {
namespace {

// Writes the box's text to the parent and kills the process, for the box awaited.
class KillingBoxes : public rt::MessageBoxService {
 public:
  KillingBoxes(int out, std::string title) : out_(out), title_(std::move(title)) {}
  int show(const rt::MessageRequest& request) override {
    // Boxes with other titles get their default answer, and the job goes on.
    if (!title_.empty() && request.title != title_) return rt::defaultAnswer(request);
    const std::string& text = request.text;
    for (size_t done = 0; done < text.size();) {
      const ssize_t n = ::write(out_, text.data() + done, text.size() - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    ::close(out_);
    ::raise(SIGKILL);
    // Never reached, since SIGKILL cannot be caught; it only satisfies the signature.
    return 0;
  }

 private:
  int out_;
  std::string title_;
};

}  // namespace

std::string runKilledAtMessage(const std::function<void()>& job, const std::string& title) {
  int told[2];
  if (::pipe(told) != 0) return {};
  // Without this, output buffered before the fork could be flushed by both processes.
  std::fflush(nullptr);  // nothing buffered is written twice
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(told[0]);
    rt::setMessageBoxService(std::make_shared<KillingBoxes>(told[1], title));
    try {
      job();
    } catch (...) {
    }
    std::fflush(nullptr);
    ::_exit(0);  // never into the test program
  }
  ::close(told[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = ::read(told[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  ::close(told[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return text;
}

}  // namespace qev_testing
