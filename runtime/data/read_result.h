#pragma once
// What a read of one record found: a record, none (the end of the data or no record with that key),
// or a failure (a damaged page, a file that is no data file, a disk error, a lock held past the
// wait). A failure is never an answer of the other two: asking whether a record was found throws
// ReadFailed, so a loop or a lookup that does not ask about failures stops at one instead of
// taking it for the end of the data or for "not found".

#include <string>
#include <utility>

#include "runtime/data/data_errors.h"
#include "runtime/data/data_export.h"

namespace rt {

// Thrown by ReadResult::found() for a read that failed. `reported`: the failure was already told
// to the user through its file manager's error class (a file manager's reads report their
// failures when they happen; a view's leave that to the caller). Deliberately no std::exception,
// so that no handler written for other failures takes it for one of its own. `files`: the file
// (or the files of a view) whose read failed.
class RT_DATA_API ReadFailed {
 public:
  ReadFailed(int code, std::string text, bool reported, std::string files = {})
      : code_(code), text_(std::move(text)), reported_(reported), files_(std::move(files)) {}
  int code() const { return code_; }
  const std::string& text() const { return text_; }
  bool reported() const { return reported_; }
  // What failed in the user's words: "AR19COLLECTLETTER could not be read: ...".
  std::string what() const {
    return files_.empty() ? text_ : files_ + " could not be read: " + text_;
  }

 private:
  int code_;
  std::string text_;
  bool reported_;
  std::string files_;
};

class [[nodiscard]] ReadResult {
 public:
  static ReadResult record() { return ReadResult(data_error::kNone, {}, false); }
  // No record: 33 (end of data) or 35 (no record with that key).
  static ReadResult none(int code) { return ReadResult(code, {}, false); }
  static ReadResult failure(int code, std::string text, bool reported, std::string files = {}) {
    return ReadResult(code, std::move(text), reported, std::move(files));
  }

  // True: a record was read into the buffer; false: there is none. Throws ReadFailed when the
  // read failed.
  bool found() const {
    if (failed()) throw ReadFailed(code_, text_, reported_, files_);
    return code_ == data_error::kNone;
  }
  bool failed() const {
    return code_ != data_error::kNone && code_ != data_error::kNoRecord &&
           code_ != data_error::kNotFound;
  }
  // 0, 33 or 35, or the failure's code (90 for SQLite's failures).
  int code() const { return code_; }
  const std::string& text() const { return text_; }
  bool reported() const { return reported_; }
  const std::string& files() const { return files_; }

 private:
  ReadResult(int code, std::string text, bool reported, std::string files = {})
      : code_(code), text_(std::move(text)), reported_(reported), files_(std::move(files)) {}
  int code_;
  std::string text_;
  bool reported_;
  std::string files_;
};

}  // namespace rt
