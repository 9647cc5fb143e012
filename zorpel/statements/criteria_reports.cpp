/*
 * Starts a criteria procedure by name. A hook, while one is set, takes every name. Otherwise the
 * library's procedure table is searched for a case-insensitive match that has an entry, and a name
 * with no match shows a message. The hook is copied out under the lock and called after the lock
 * is released, so a hook that calls setCriteriaProcedureHook does not deadlock on the
 * non-recursive mutex.
 */
#include "zorpel/statements/criteria_reports.h"

#include <cctype>
#include <mutex>
#include <string>

#include "runtime/core/message_box.h"
#include "runtime/core/strings.h"
#include "zorpel/statements/zorpel_frame.h"

namespace zorpel {

namespace {

std::mutex hookMutex;
std::function<void(std::string_view)>& hook() {
  static std::function<void(std::string_view)> h;
  return h;
}

// Compares letter by letter without regard to case; the unsigned char cast keeps toupper defined
// for bytes above 127.
bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

void setCriteriaProcedureHook(std::function<void(std::string_view)> h) {
  std::lock_guard<std::mutex> lock(hookMutex);
  hook() = std::move(h);
}

bool runCriteriaProcedure(std::string_view name) {
  std::function<void(std::string_view)> h;
  {
    std::lock_guard<std::mutex> lock(hookMutex);
    h = hook();
  }
  if (h) {
    h(name);
    return true;
  }
  for (const QevProcedureInfo* p = zorpelProcedures().entries(); p && p->name; ++p)
    if (sameName(p->name, name) && p->entry) {
      p->entry();
      return true;
    }
  rt::message("The procedure " + std::string(name) + " is not part of this library.", "QEV Accounts Receivable",
              rt::Icon::Exclamation);
  return false;
}

}  // namespace zorpel
