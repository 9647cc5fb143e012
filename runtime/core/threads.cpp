/*
 * Starts and joins pthreads, keeping every thread not yet joined in a map from id to handle,
 * guarded by one mutex. Each thread runs its body through runBody, which catches any exception
 * and, as its last step, adds its id to the ended list. startThread first joins those ended
 * threads, then creates the new one and records it while still holding the mutex.
 * joinStartedThreads takes the map in batches and joins outside the lock until only the calling
 * thread is left.
 */
#include "runtime/core/threads.h"

#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <exception>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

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

// Threads that have ended but are not joined yet; joined at the next start so that a long session
// does not keep the stacks of its ended threads.
std::vector<int>& ended() {
  static std::vector<int> v;
  return v;
}

struct Start {
  int id;
  std::function<void()> body;
};

void* runBody(void* arg) {
  std::unique_ptr<Start> start(static_cast<Start*>(arg));
  try {
    start->body();
  } catch (const std::exception& e) {
    std::cerr << "thread ended by exception: " << e.what() << std::endl;
  } catch (...) {
    std::cerr << "thread ended by an unknown exception" << std::endl;
  }
  // startThread records the id under this same mutex before the new thread can get here, so
  // reapEnded finds it in started unless joinStartedThreads took it first.
  std::lock_guard lock(threadsMutex());
  ended().push_back(start->id);
  return nullptr;
}

// Joins the threads that have ended. Called with the mutex held; their join returns at once.
void reapEnded() {
  for (int id : ended()) {
    auto it = started().find(id);
    if (it == started().end()) continue;  // already taken by joinStartedThreads
    pthread_join(it->second, nullptr);
    started().erase(it);
  }
  ended().clear();
}

}  // namespace

int startThread(std::function<void()> body, std::size_t stackBytes) {
  pthread_attr_t attr;
  if (pthread_attr_init(&attr) != 0) throw std::runtime_error("cannot prepare a thread");
  if (stackBytes > 0) {
    std::size_t minimum = std::max<std::size_t>(PTHREAD_STACK_MIN, kMinimumStackBytes);
    long page = ::sysconf(_SC_PAGESIZE);
    std::size_t size = stackBytes < minimum ? minimum : stackBytes;
    // E.g. 3000000 bytes with 4096-byte pages rounds up to 3002368.
    if (page > 0)
      size = (size + static_cast<std::size_t>(page) - 1) / static_cast<std::size_t>(page) *
             static_cast<std::size_t>(page);
    pthread_attr_setstacksize(&attr, size);
  }
  std::lock_guard lock(threadsMutex());
  reapEnded();
  int id = ++lastId();
  auto* arg = new Start{id, std::move(body)};
  pthread_t handle;
  int rc = pthread_create(&handle, &attr, &runBody, arg);
  pthread_attr_destroy(&attr);
  if (rc != 0) {
    delete arg;
    throw std::runtime_error("cannot start a thread: error " + std::to_string(rc));
  }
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
    // Joining without the lock lets running threads finish runBody and start more threads; those
    // land in started and are taken by the next round.
    for (auto& [id, handle] : batch) pthread_join(handle, nullptr);
  }
}

std::size_t unjoinedThreads() {
  std::lock_guard lock(threadsMutex());
  return started().size();
}

}  // namespace rt
