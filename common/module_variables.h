#pragma once
// The module variables of a procedure library: the choices its criteria windows hand to its
// reports. One set per module for the loaded library, shared by every thread (each window runs
// on its own), kept while the library is loaded and never stored. Windows assign or update them;
// a report takes a snapshot when it starts and works on that copy, so a window changing them
// meanwhile never changes a run half way.
//
// The running flag lets one window of a kind run at a time (the statement windows, say): a second
// one that cannot claim it says so and closes.
// Thread-safety: every member is safe to call from any thread.

#include <mutex>
#include <utility>

namespace cmn {

template <typename Values>
class ModuleVariables {
 public:
  Values snapshot() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return values_;
  }
  void assign(const Values& values) {
    std::lock_guard<std::mutex> lock(mutex_);
    values_ = values;
  }
  // Runs change(Values&) under the lock and returns what it returns.
  template <typename F>
  decltype(auto) update(F&& change) {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::forward<F>(change)(values_);
  }
  // Runs look(const Values&) under the lock and returns what it returns (return values, not
  // references into the variables).
  template <typename F>
  decltype(auto) read(F&& look) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::forward<F>(look)(std::as_const(values_));
  }

  // Claims the running flag; false when another window holds it.
  bool tryClaimRunning() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (running_) return false;
    running_ = true;
    return true;
  }
  void releaseRunning() {
    std::lock_guard<std::mutex> lock(mutex_);
    running_ = false;
  }
  bool running() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return running_;
  }

 private:
  mutable std::mutex mutex_;
  Values values_{};
  bool running_ = false;
};

// Holds a module's running flag for a scope: claimed on construction when free, released on
// destruction when it was claimed here.
// Thread-safety: one owner; the module it claims is safe from any thread.
template <typename Values>
class [[nodiscard]] RunningClaim {
 public:
  explicit RunningClaim(ModuleVariables<Values>& module)
      : module_(module), held_(module.tryClaimRunning()) {}
  ~RunningClaim() {
    if (held_) module_.releaseRunning();
  }
  RunningClaim(const RunningClaim&) = delete;
  RunningClaim& operator=(const RunningClaim&) = delete;

  bool held() const { return held_; }

 private:
  ModuleVariables<Values>& module_;
  bool held_;
};

}  // namespace cmn
