#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/core_export.h"
#include "runtime/core/message_box.h"

namespace rt {

// The runtime's last error of the calling thread: what a failed file or runtime operation left
// behind (error code and message, and for code 90 the file driver's own code and message).
// Thread-safety: current() is the calling thread's own instance (thread_local); not shared.
class RT_CORE_API ErrorStatusClass {
 public:
  static constexpr int FileSystemError = 90;     // reported by the file driver itself
  static constexpr int RecordChangedError = 89;  // another station changed the record

  static ErrorStatusClass& current();

  void SetError(int code, std::string message, std::string fileCode = {},
                std::string fileMessage = {});
  void Clear();

  int ErrorCode() const { return code_; }
  const std::string& Error() const { return message_; }
  const std::string& FileErrorCode() const { return fileCode_; }
  const std::string& FileError() const { return fileMessage_; }

 private:
  int code_ = 0;
  std::string message_, fileCode_, fileMessage_;
};

// One numbered message of an error block.
struct ErrorEntry {
  int id = 0;
  std::string title;
  std::string text;  // may hold %Field and %Message (any case)
  Icon icon = Icon::Exclamation;
  int buttons = Button::Ok;
  int defaultButton = 0;
};

// A set of numbered messages that a procedure registers while it runs.
struct ErrorBlock {
  std::vector<ErrorEntry> entries;
};

// The error manager: numbered messages from registered blocks, shown through rt::message with the
// block's title after %Field and %Message are replaced.
//
// Blocks stack: for an id, the latest registered block that holds it wins; removing a block (by
// identity: the same object that was added) leaves the others in force. The block's content is
// copied when added, the object only identifies it. The procedure name and the current field are
// kept per thread, since procedures on different threads share one manager.
// Thread-safety: all members may be called from any thread (blocks under one mutex; name and field
// belong to the calling thread).
class RT_CORE_API ErrorClass {
 public:
  ErrorClass();
  ErrorClass(const ErrorClass&) = delete;
  ErrorClass& operator=(const ErrorClass&) = delete;

  // Names the running procedure; an empty name (the omitted argument) clears it.
  void SetProcedureName(std::string_view name = "");
  std::string GetProcedureName() const;

  void AddErrors(const ErrorBlock& block);
  void RemoveErrors(const ErrorBlock& block);

  // The text that replaces %Field in the next message of this thread.
  void SetField(std::string_view field);
  std::string GetField() const;

  // Shows message id and returns the pressed button. An id that no block holds shows
  // "Unknown error id N" so that a missing block never silences an error.
  int Throw(int id);
  // As Throw, with message replacing %Message.
  int ThrowMessage(int id, std::string_view message);
  // Sets the field, then throws.
  int ThrowField(int id, std::string_view field);

  // The text message id would show (placeholders replaced), for tests and logs.
  std::string MessageText(int id, std::string_view message = "") const;

 private:
  struct Registered {
    const ErrorBlock* identity;
    ErrorBlock copy;
  };
  struct ThreadState {
    std::string procedure;
    std::string field;
  };
  ThreadState& state() const;
  bool find(int id, ErrorEntry& out) const;
  std::string substitute(const std::string& text, std::string_view message) const;

  std::uint64_t serial_;
  mutable std::mutex mutex_;
  std::vector<Registered> blocks_;
};

}  // namespace rt
