#include "common/exported_call.h"

#include <exception>
#include <string>

#include "runtime/core/failure_watch.h"
#include "runtime/data/read_result.h"
#include "runtime/ui/window_manager.h"

namespace cmn {

QevOutcome callForHost(void (*procedure)()) {
  // The answer's text lives until the thread's next call.
  thread_local std::string why;
  rt::FailureWatch watch;
  try {
    procedure();
  } catch (const rt::ReadFailed& e) {
    try {
      rt::ui::tellReadStopped(e);
    } catch (...) {  // a box its script did not expect: the script's own failure says so
    }
    watch.note(e.text());
  } catch (const std::exception& e) {
    why = e.what();
    return {0, 0, why.c_str()};
  } catch (...) {
    why = "the procedure ended with a failure of unknown kind";
    return {0, 0, why.c_str()};
  }
  if (!watch.failure()) return {1, 0, nullptr};
  why = *watch.failure();
  return {0, 1, why.c_str()};
}

}  // namespace cmn
