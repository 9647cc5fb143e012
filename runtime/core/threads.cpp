#include "runtime/core/threads.h"

#include <pthread.h>
#include <unistd.h>

#include <climits>
#include <exception>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>

namespace rt {

namespace {

std::mutex& threadsMutex() {
  static std::mutex m;
  return m;
}

std::map<int, pthread_t>& started() {
  static std::map<int, pthread_t> m;
  return m;
}

int& lastId() {
  static int id = 0;
  return id;
}

void* runBody(void* arg) {
  std::unique_ptr<std::function<void()>> body(static_cast<std::function<void()>*>(arg));
  try {
    (*body)();
  } catch (const std::exception& e) {
    std::cerr << "thread ended by exception: " << e.what() << std::endl;
  } catch (...) {
    std::cerr << "thread ended by an unknown exception" << std::endl;
  }
  return nullptr;
}

}  // namespace

int startThread(std::function<void()> body, std::size_t stackBytes) {
  pthread_attr_t attr;
  if (pthread_attr_init(&attr) != 0) throw std::runtime_error("cannot prepare a thread");
  if (stackBytes > 0) {
    std::size_t minimum = PTHREAD_STACK_MIN;
    long page = ::sysconf(_SC_PAGESIZE);
    std::size_t size = stackBytes < minimum ? minimum : stackBytes;
    if (page > 0) size = (size + static_cast<std::size_t>(page) - 1) / static_cast<std::size_t>(page) *
                         static_cast<std::size_t>(page);
    pthread_attr_setstacksize(&attr, size);
  }
  auto* arg = new std::function<void()>(std::move(body));
  std::lock_guard lock(threadsMutex());
  pthread_t handle;
  int rc = pthread_create(&handle, &attr, &runBody, arg);
  pthread_attr_destroy(&attr);
  if (rc != 0) {
    delete arg;
    throw std::runtime_error("cannot start a thread: error " + std::to_string(rc));
  }
  int id = ++lastId();
  started()[id] = handle;
  return id;
}

void joinStartedThreads() {
  pthread_t self = pthread_self();
  while (true) {
    std::map<int, pthread_t> batch;
    {
      std::lock_guard lock(threadsMutex());
      for (auto it = started().begin(); it != started().end();) {
        if (pthread_equal(it->second, self)) {
          ++it;
          continue;
        }
        batch.insert(*it);
        it = started().erase(it);
      }
    }
    if (batch.empty()) return;
    for (auto& [id, handle] : batch) pthread_join(handle, nullptr);
  }
}

}  // namespace rt
