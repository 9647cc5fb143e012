#pragma once
// The reading half of a report run: the progress window's event loop. The opening event finds
// the first record in range and opens the report; each timer event handles up to 25 records;
// Cancel (or Esc, or closing the window) asks whether to stop and, in a preview with pages, whether
// to preview the pages made so far.

#include <cstdint>

namespace cmn {

class ReportRun;
class ReportProgressWindow;

// How the reading ended.
struct ReportLoopResult {
  int response = 2;        // 1 completed (or partial preview chosen), 2 cancelled or nothing read
  bool dataEnded = false;  // the records were read to their end
  bool cancelled = false;  // the user confirmed a cancel
  bool cancelledByEsc = false;  // ... with the Esc key
  bool partialPreview = false;  // ... and asked to preview the pages made so far
  bool reportOpened = false;    // a record was in range and the report opened
  bool readFailed = false;      // a read failed (warning 35 shown): the run stops, no end of data
  int64_t recordsRead = 0;
};

// Thread-safety: one loop on the run's thread.
class ReportRunLoop {
 public:
  static constexpr int kRecordsPerCycle = 25;

  explicit ReportRunLoop(ReportRun& run) : run_(run) {}
  // Opens the progress window, runs its loop and closes it.
  ReportLoopResult run();

 private:
  bool previewing() const;
  void opening();
  void cycle();
  void cancel(bool byEsc);
  // Reads the next record in range; false at the end (after warning 35 for a failed read).
  bool fetch();
  void endOfData();
  void closeWindow();

  ReportRun& run_;
  ReportProgressWindow* window_ = nullptr;
  ReportLoopResult result_;
  int recordsPerCycle_ = kRecordsPerCycle;
  int64_t progressTotal_ = 0;
};

}  // namespace cmn
