#pragma once
// A process-wide service slot: the service installed now, or a fallback while none is, handed
// out with shared ownership. A caller keeps what get() returned for the whole of its call, so a
// service replaced by another thread meanwhile lives on until its last caller returns.
// Thread-safety: get() and set() may be called from any thread; the slot is guarded by one
// mutex, and neither the fallback nor a replaced service's destructor runs under it.

#include <functional>
#include <memory>
#include <mutex>
#include <utility>

namespace rt {

template <class Service>
class ServiceRegistry {
 public:
  using Fallback = std::function<std::shared_ptr<Service>()>;

  // `fallback` gives the service while none is installed: one shared object or a new one per
  // call; without it get() returns nullptr then.
  explicit ServiceRegistry(Fallback fallback = {}) : fallback_(std::move(fallback)) {}
  ServiceRegistry(const ServiceRegistry&) = delete;
  ServiceRegistry& operator=(const ServiceRegistry&) = delete;

  std::shared_ptr<Service> get() const {
    {
      std::lock_guard lock(mutex_);
      if (installed_) return installed_;
    }
    return fallback_ ? fallback_() : nullptr;
  }

  // Installs `service`; nullptr restores the fallback.
  void set(std::shared_ptr<Service> service) {
    {
      std::lock_guard lock(mutex_);
      installed_.swap(service);
    }
    // `service` now holds the replaced one: released here, outside the lock.
  }

 private:
  const Fallback fallback_;
  mutable std::mutex mutex_;
  std::shared_ptr<Service> installed_;
};

// A fallback that hands out one object of type T, made on first use and kept until exit.
template <class Service, class T = Service>
typename ServiceRegistry<Service>::Fallback sharedFallback() {
  return [] {
    static const std::shared_ptr<Service> one = std::make_shared<T>();
    return one;
  };
}

}  // namespace rt
