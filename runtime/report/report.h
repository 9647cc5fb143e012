#pragma once
// The report engine: prints bands onto pages, breaks pages when the body is full, and keeps the
// run's page queue of page files.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/date_time.h"
#include "runtime/core/value.h"
#include "runtime/report/page.h"
#include "runtime/report/page_flow.h"
#include "runtime/report/page_list.h"
#include "runtime/report/report_export.h"
#include "runtime/report/report_layout.h"
#include "runtime/report/run_folder.h"

namespace rt::report {

// Formats `value` with a display picture into a String control's text.
RT_REPORT_API void setValue(Control& control, const Value& value, std::string_view picture);

// One report run. A page starts when the first band is printed on it: the form bands and page
// headers are laid first, page footers when the page ends. Each finished page is written to a
// page file in the run's own temporary folder and its name appended to the page queue; the files
// are deleted with the Report. A page file that cannot be written (disk full) throws
// std::runtime_error out of print/endPage/finish. Thread-safety: one run on one thread.
class RT_REPORT_API Report {
 public:
  explicit Report(ReportLayout layout);
  ~Report();
  Report(const Report&) = delete;
  Report& operator=(const Report&) = delete;

  ReportLayout& layout() { return layout_; }
  // Bands and controls by name; throw std::out_of_range when unknown.
  Band& band(std::string_view name);
  Control& control(std::string_view name);
  // A control through a handle resolved when the layout was built (ReportLayout::handle): no
  // search. Throws std::out_of_range for a handle that is not of this layout.
  Control& control(ControlHandle h) { return layout_.control(h); }

  // The run's date and time shown by RunDate and RunTime controls (today and now by default).
  void setRunDateTime(Date date, Time time);
  // The field a break group watches; read each time a detail band prints.
  void setBreakField(std::string_view group, std::function<std::string()> field);

  // Prints a band: detail bands flow in the body (breaking pages) after any group breaks, bands
  // with a fixed position stand there on the current page. A hidden band prints nothing.
  void print(std::string_view bandName);
  // Ends the current page; the next print starts a new one. Nothing happens without a page.
  void endPage();
  // Prints the footers of open groups onto the current page, when there is one, and ends it.
  void finish();

  // The finished pages, named on demand: the list does not grow with the pages.
  const PageList& pageQueue() const { return queue_; }
  // Number of the page being printed, or of the last one ended.
  int pageNumber() const { return pageNumber_; }
  // Deletes the page files and empties the queue.
  void clearPages();

 private:
  struct GroupState {
    std::function<std::string()> field;
    std::string last;
    bool started = false;
  };
  void printPlaced(Band& band);
  void ensurePage();
  void layFixed(BandKind kind);
  void runGroupBreaks();

  ReportLayout layout_;
  RunFolder folder_;
  PageFlow flow_;
  std::unique_ptr<Page> page_;
  PageList queue_;
  std::vector<GroupState> groups_;
  int pageNumber_ = 0;
  int filesWritten_ = 0;
  Date runDateValue_ = 0;
  Time runTimeValue_ = 0;
  std::string runDate_, runTime_;
};

}  // namespace rt::report
