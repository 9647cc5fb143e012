#pragma once
// Where a report run gets its records: opened once when the progress window opens, then read
// forward one record at a time. ViewRecordSource reads a filtered, ordered rt::View; a report
// whose records come from elsewhere implements ReportRecordSource itself.

#include <cstdint>
#include <functional>
#include <string>

#include "common/common_export.h"

namespace rt {
class FileManager;
class View;
}  // namespace rt

namespace cmn {

enum class RecordFetch {
  Record,  // a record in range is in the record buffers
  End,     // the data or the report's range ended
  Error,   // the read failed (the run reports it and stops, printing and saving nothing)
};

// Thread-safety: used by one run on the run's thread.
class ReportRecordSource {
 public:
  virtual ~ReportRecordSource() = default;
  // Prepares the records (filter, order, start position); false when that failed.
  virtual bool open() = 0;
  // Loads the next record in range into the record buffers.
  virtual RecordFetch next() = 0;
  // The size basis of the progress: the number of records of the primary file (0 when unknown).
  virtual int64_t progressTotal() = 0;
  // The primary file's text named in the "Record Retrieval Error" warning ("AR02Customer").
  virtual std::string fileText() const = 0;
  // The record being worked, for a message about it ("record 12"); "" when there is none.
  virtual std::string recordText() const { return ""; }
  // What failed when next() answered Error, in the user's words.
  virtual std::string failureText() const { return fileText() + " could not be read"; }
  // Releases what open() took; called once at the end of every run, opened or not.
  virtual void close() = 0;
};

// What the report's own test says of a record the view delivered.
enum class RecordTest {
  Take,  // in range: the run handles it
  Skip,  // not wanted: read on
  Stop,  // past the end of the range: the data ends here
};

// A view read in its order with its filter. The view and the primary file's manager are the
// report procedure's; this source only sets them up, reads them and closes the view.
// Thread-safety: used by one run on the run's thread.
class CMN_API ViewRecordSource : public ReportRecordSource {
 public:
  struct Setup {
    std::string filter;  // "" for none
    std::string order;   // "" for the primary file's record order
    // Puts the order's start values into the record buffers and returns how many leading order
    // fields the start position compares (0 = from the start of the order).
    std::function<int()> startValues;
    // The report's range and skip test; every record is taken when unset.
    std::function<RecordTest()> test;
  };

  ViewRecordSource(rt::View& view, rt::FileManager& primary, std::string fileText, Setup setup);

  bool open() override;
  RecordFetch next() override;
  int64_t progressTotal() override;
  std::string fileText() const override { return fileText_; }
  std::string recordText() const override;
  std::string failureText() const override { return failure_; }
  void close() override;

 private:
  rt::View& view_;
  rt::FileManager& primary_;
  std::string fileText_;
  Setup setup_;
  bool opened_ = false;
  std::string failure_;  // the read that failed
};

}  // namespace cmn
