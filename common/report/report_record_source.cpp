/*
 * Reads a report's records forward from an rt::View. open() clears the filter, opens the view and
 * turns on the primary file's QuickScan, then applies the report's filter, order and start
 * position. next() reads on past records the report's test skips. close() turns QuickScan off and
 * closes the view. opened_ ties the three together: until Open() has succeeded, next() answers End
 * and close() does nothing.
 */
#include "common/report/report_record_source.h"

#include "runtime/data/data_errors.h"
#include "runtime/data/file_manager.h"
#include "runtime/data/view.h"

namespace cmn {

// Position 0 is taken as "no current record" and gives "", as the interface asks; position 12
// gives "record 12".
std::string ViewRecordSource::recordText() const {
  const int64_t position = primary_.Position();
  return position == 0 ? "" : "record " + std::to_string(position);
}

ViewRecordSource::ViewRecordSource(rt::View& view, rt::FileManager& primary, std::string fileText,
                                   Setup setup)
    : view_(view), primary_(primary), fileText_(std::move(fileText)), setup_(std::move(setup)) {}

bool ViewRecordSource::open() {
  // The filter is cleared before Open(), so the view opens without one; the report's own filter is
  // set only after QuickScan is on.
  if (view_.setFilter("") != 0) return false;
  if (view_.Open() != 0) return false;
  // Set as soon as the view is open, so a failure in any later step still has close() turn
  // QuickScan off and close the view.
  opened_ = true;
  primary_.QuickScan(true);
  if (view_.setFilter(setup_.filter) != 0) return false;
  if (view_.setOrder(setup_.order) != 0) return false;
  // With startValues, the view is positioned at the values it puts in the buffers, comparing as
  // many leading order fields as it returns; without it, reading starts at the first record of the
  // order.
  if (setup_.startValues) {
    view_.Set(setup_.startValues());
  } else {
    view_.SetFirst();
  }
  return true;
}

RecordFetch ViewRecordSource::next() {
  if (!opened_) return RecordFetch::End;
  // Each pass reads one record; only a Skip from the test loops back.
  for (;;) {
    const rt::ReadResult read = view_.Next();
    if (read.failed()) {
      // The text is worded by rt::ReadFailed from the read's code, text, reported flag and files,
      // and failureText() returns it.
      failure_ = rt::ReadFailed(read.code(), read.text(), read.reported(), read.files()).what();
      return RecordFetch::Error;
    }
    if (!read.found()) return RecordFetch::End;
    // With no test, every delivered record is taken; Stop ends the data even though the view holds
    // more.
    const RecordTest t = setup_.test ? setup_.test() : RecordTest::Take;
    if (t == RecordTest::Take) return RecordFetch::Record;
    if (t == RecordTest::Stop) return RecordFetch::End;
  }
}

// This is the whole primary file's count, not the filtered view's: ten records selected out of
// 1000 show 1%.
int64_t ViewRecordSource::progressTotal() {
  return primary_.Records();
}

void ViewRecordSource::close() {
  // close() is called at the end of every run, so a source whose open() never reached Open() must
  // do nothing here.
  if (!opened_) return;
  primary_.QuickScan(false);
  view_.Close();
  opened_ = false;
}

}  // namespace cmn
