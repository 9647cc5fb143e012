/*
 * Holds each thread's last runtime error and implements the error manager. Registered blocks are
 * copied into a stack under one mutex, lookups search from the newest registration, and message
 * text has %Field and %Message replaced in a single pass before it goes to rt::message. The
 * procedure name and field live in a thread_local map keyed by each manager's serial, so threads
 * sharing one manager never see each other's values.
 */
#include "runtime/core/error_manager.h"

#include <atomic>
#include <unordered_map>

namespace rt {

namespace {

// Atomic, so managers built on different threads still get distinct serials.
std::atomic<std::uint64_t> nextSerial{1};

bool startsWithNoCase(std::string_view text, size_t pos, std::string_view word) {
  // Callers only pass a pos within the text, so the subtraction cannot wrap; a word running past
  // the end fails here.
  if (text.size() - pos < word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i) {
    unsigned char a = static_cast<unsigned char>(text[pos + i]),
                  b = static_cast<unsigned char>(word[i]);
    // Uppercases ASCII letters by subtracting 32, so "%FIELD", "%field" and "%Field" all match.
    if ((a >= 'a' && a <= 'z' ? a - 32 : a) != (b >= 'a' && b <= 'z' ? b - 32 : b)) return false;
  }
  return true;
}

}  // namespace

ErrorStatusClass& ErrorStatusClass::current() {
  // Made on a thread's first call, so an error set on one thread leaves every other thread at code
  // 0.
  thread_local ErrorStatusClass status;
  return status;
}

void ErrorStatusClass::SetError(int code, std::string message, std::string fileCode,
                                std::string fileMessage) {
  code_ = code;
  message_ = std::move(message);
  fileCode_ = std::move(fileCode);
  fileMessage_ = std::move(fileMessage);
}

void ErrorStatusClass::Clear() {
  SetError(0, {}, {}, {});
}

ErrorClass::ErrorClass() : serial_(nextSerial++) {}

ErrorClass::ThreadState& ErrorClass::state() const {
  // Keyed by a serial number, not the address, so a later manager at the same address starts clean.
  thread_local std::unordered_map<std::uint64_t, ThreadState> states;
  return states[serial_];
}

void ErrorClass::SetProcedureName(std::string_view name) {
  state().procedure = name;
}
std::string ErrorClass::GetProcedureName() const {
  return state().procedure;
}
void ErrorClass::SetField(std::string_view field) {
  state().field = field;
}
std::string ErrorClass::GetField() const {
  return state().field;
}

void ErrorClass::AddErrors(const ErrorBlock& block) {
  std::lock_guard lock(mutex_);
  // Keeps the address only as identity and a copy of the content, so later edits to the caller's
  // block do not change its messages.
  blocks_.push_back({&block, block});
}

void ErrorClass::RemoveErrors(const ErrorBlock& block) {
  std::lock_guard lock(mutex_);
  for (auto it = blocks_.rbegin(); it != blocks_.rend(); ++it)
    if (it->identity == &block) {
      // std::next(it).base() is the forward iterator of the element it names; searching from the
      // end removes the latest registration when one block was added twice.
      blocks_.erase(std::next(it).base());
      return;
    }
}

bool ErrorClass::find(int id, ErrorEntry& out) const {
  std::lock_guard lock(mutex_);
  // The newest block wins; within a block, the first entry with the id does.
  for (auto it = blocks_.rbegin(); it != blocks_.rend(); ++it)
    for (const ErrorEntry& e : it->copy.entries)
      if (e.id == id) {
        out = e;
        return true;
      }
  return false;
}

std::string ErrorClass::substitute(const std::string& text, std::string_view message) const {
  const std::string field = GetField();
  std::string out;
  for (size_t i = 0; i < text.size();) {
    // Output is appended and never rescanned, so a placeholder inside inserted text stays literal;
    // the steps of 6 and 8 are the lengths of "%Field" and "%Message".
    if (text[i] == '%' && startsWithNoCase(text, i, "%Field")) {
      out += field;
      i += 6;
    } else if (text[i] == '%' && startsWithNoCase(text, i, "%Message")) {
      out += message;
      i += 8;
    } else {
      out += text[i++];
    }
  }
  return out;
}

std::string ErrorClass::MessageText(int id, std::string_view message) const {
  ErrorEntry e;
  if (!find(id, e)) return "Unknown error id " + std::to_string(id);
  return substitute(e.text, message);
}

int ErrorClass::ThrowMessage(int id, std::string_view message) {
  ErrorEntry e;
  if (!find(id, e)) {
    // Without an entry, the procedure name serves as the title.
    e.title = GetProcedureName();
    return rt::message("Unknown error id " + std::to_string(id), e.title, Icon::Exclamation,
                       Button::Ok);
  }
  return rt::message(substitute(e.text, message), e.title, e.icon, e.buttons, e.defaultButton);
}

int ErrorClass::Throw(int id) {
  return ThrowMessage(id, "");
}

int ErrorClass::ThrowField(int id, std::string_view field) {
  SetField(field);
  return Throw(id);
}

}  // namespace rt
