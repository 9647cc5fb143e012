#include "runtime/ui/standins.h"

namespace rt::ui {

StandInLog& StandInLog::instance() {
  // A function-local static is built once, on first use, even when several threads call at the
  // same time.
  static StandInLog log;
  return log;
}

void StandInLog::record(std::string call) {
  std::lock_guard lock(mutex_);
  calls_.push_back(std::move(call));
}

std::vector<std::string> StandInLog::calls() const {
  std::lock_guard lock(mutex_);
  // Returns a copy taken under the lock, so the caller can iterate while other threads keep
  // recording.
  return calls_;
}

std::vector<std::string> StandInLog::callsStartingWith(const std::string& prefix) const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (const std::string& c : calls_)
    if (c.rfind(prefix, 0) == 0) out.push_back(c);
  return out;
}

void StandInLog::clear() {
  std::lock_guard lock(mutex_);
  calls_.clear();
}

void HtmlHelp::Init(const std::string& helpFile, long option) {
  file_ = helpFile;
  // Init clears the killed flag, so a viewer can be used again after Kill.
  killed_ = false;
  StandInLog::instance().record("tagHTMLHelp.Init(" + helpFile + "," + std::to_string(option) +
                                ")");
}

void HtmlHelp::SetTopic(const std::string& topic) {
  topic_ = topic;
  StandInLog::instance().record("tagHTMLHelp.SetTopic(" + topic + ")");
}

void HtmlHelp::ShowTopic() {
  ++shown_;
  // Logs the topic set last; it is empty when SetTopic was never called.
  StandInLog::instance().record("tagHTMLHelp.ShowTopic(" + topic_ + ")");
}

void HtmlHelp::Kill() {
  killed_ = true;
  StandInLog::instance().record("tagHTMLHelp.Kill()");
}

void Makeover::WindowOpen(int kind) {
  StandInLog::instance().record("ThisMakeover.WindowOpen(" + std::to_string(kind) + ")");
}

long Makeover::Style(int kind, long state, int control) {
  StandInLog::instance().record("ThisMakeover.Style(" + std::to_string(kind) + "," +
                                std::to_string(state) + "," + std::to_string(control) + ")");
  return state;
}

void Makeover::Refresh(int kind) {
  StandInLog::instance().record("ThisMakeover.Refresh(" + std::to_string(kind) + ")");
}

void Makeover::TakeEvent(int kind, long state1, long state2) {
  // Every event of every window passes here; logging them would only flood the log.
  (void)kind;
  (void)state1;
  (void)state2;
}

Makeover& thisMakeover() {
  static Makeover m;
  return m;
}

WindowOpenQueue& WindowOpenQueue::instance() {
  static WindowOpenQueue q;
  return q;
}

void WindowOpenQueue::Add() {
  std::lock_guard lock(mutex_);
  ++count_;
}

bool WindowOpenQueue::DeleteFirst() {
  std::lock_guard lock(mutex_);
  // The count never goes below zero; an empty queue reports false instead.
  if (count_ == 0) return false;
  --count_;
  return true;
}

std::size_t WindowOpenQueue::Records() const {
  std::lock_guard lock(mutex_);
  return count_;
}

void WindowOpenQueue::Clear() {
  std::lock_guard lock(mutex_);
  count_ = 0;
}

}  // namespace rt::ui
