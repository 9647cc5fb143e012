#pragma once
// The window the sending part of a statement e-mail run works behind: "Emailing Statements", a
// line naming the customer whose statement is being sent ("Sending the statement of C100, 2 of
// 5") and a "&Cancel" button. Its timer sends one statement per tick, so Cancel (or the close
// box) is taken between two customers: the statement being sent is finished, no later one is
// started. A send that stops the run closes the window the same way.
// Thread-safety: runs on the caller's thread.

#include <functional>
#include <string>
#include <vector>

namespace zorpel {

// Calls send(i) for each of the customers in turn behind the window, until one answers false (the
// run stops there: no later customer is started); false when the user cancelled before every
// customer was sent.
bool sendBehindWindow(const std::vector<std::string>& customers,
                      const std::function<bool(size_t)>& send);

}  // namespace zorpel
