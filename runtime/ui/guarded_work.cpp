#include "runtime/ui/guarded_work.h"

#include <exception>

#include "runtime/data/read_result.h"
#include "runtime/ui/window_manager.h"

namespace rt::ui {

std::optional<EscapedFailure> runGuarded(const std::function<void()>& work) {
  try {
    work();
    return std::nullopt;
  } catch (const rt::ReadFailed& e) {
    try {
      tellReadStopped(e);
    } catch (...) {  // a box its script did not expect: the script's own failure says so
    }
    return EscapedFailure{e.what(), true};
  } catch (const std::exception& e) {
    return EscapedFailure{e.what(), false};
  } catch (...) {
    return EscapedFailure{"the procedure ended with a failure of unknown kind", false};
  }
}

}  // namespace rt::ui
