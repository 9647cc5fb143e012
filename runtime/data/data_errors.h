#pragma once
// Error codes of the data layer, the numbers the calling code tests ErrorCode() against.

namespace rt::data_error {

constexpr int kNone = 0;
constexpr int kNoRecord = 33;        // record not available: end of data, nothing current
constexpr int kNotFound = 35;        // no record with that key value
constexpr int kFileNotOpen = 37;     // the file was not opened by this thread
constexpr int kDuplicateKey = 40;    // the record would duplicate a unique key
constexpr int kRestricted = 48;      // a restrict rule refused: related records exist
constexpr int kBadExpression = 801;  // a filter or order expression could not be used
constexpr int kDriver = 90;          // SQLite failed: the text carries its message and code

}  // namespace rt::data_error
