/*
 * Runs a ReportLayout onto pages. print() looks a band up by name, applies its page breaks before
 * and after, and runs group breaks before a detail band. printPlaced() then lays the band at its
 * page position or down the body flow. A page opens lazily in ensurePage() with the form and
 * page-header bands. endPage() adds the page footers, writes the page file into the run folder and
 * appends it to the page queue. page_, pageNumber_, flow_ and groups_ are the state these steps
 * share, and finish() closes the groups still open before the last endPage().
 */
#include "runtime/report/report.h"

#include <cstdio>
#include <stdexcept>

#include "runtime/core/clock.h"
#include "runtime/core/picture.h"
#include "runtime/report/band_layout.h"

namespace rt::report {

// Linear search; the first control of that name wins, and nullptr means the band has none.
Control* Band::find(std::string_view controlName) {
  for (Control& c : controls) {
    if (c.name == controlName) return &c;
  }
  return nullptr;
}

void setValue(Control& control, const Value& value, std::string_view picture) {
  control.text = rt::format(value, picture);
  // The picture is only recorded; the text formatted above is what gets printed.
  control.picture = std::string(picture);
}

// flow_ reads layout_.body, which works because layout_ is declared, and so initialised, before
// flow_. groups_ gets one state per break group, so the two vectors share indexes.
Report::Report(ReportLayout layout)
    : layout_(std::move(layout)),
      flow_(layout_.body.y, layout_.body.h),
      groups_(layout_.groups.size()) {
  // Run date and time default to the moment the report is made; setRunDateTime overrides them
  // before printing.
  setRunDateTime(today(), clockNow());
}

Report::~Report() = default;

Band& Report::band(std::string_view name) {
  for (Band& b : layout_.bands) {
    if (b.name == name) return b;
  }
  throw std::out_of_range("no band " + std::string(name));
}

// Bands are searched in layout order, so this finds the same control as
// ReportLayout::handle(name).
Control& Report::control(std::string_view name) {
  for (Band& b : layout_.bands) {
    if (Control* c = b.find(name)) return *c;
  }
  throw std::out_of_range("no control " + std::string(name));
}

void Report::setRunDateTime(Date date, Time time) {
  runDateValue_ = date;
  runTimeValue_ = time;
  // The formatted texts use the default pictures. The raw values are kept as well and passed to
  // each layout, so a control with its own picture (e.g. "@d2") can format them itself.
  runDate_ = rt::format(Value(static_cast<long long>(date)), "@d1");
  runTime_ = rt::format(Value(static_cast<long long>(time)), "@t3");
}

void Report::setBreakField(std::string_view group, std::function<std::string()> field) {
  for (size_t i = 0; i < layout_.groups.size(); ++i) {
    if (layout_.groups[i].name == group) {
      groups_[i].field = std::move(field);
      return;
    }
  }
  throw std::out_of_range("no break group " + std::string(group));
}

void Report::print(std::string_view bandName) {
  Band& b = band(bandName);
  // Returning first means a hidden band breaks no page and triggers no group break.
  if (b.hidden) return;
  if (b.pageBefore) endPage();
  // Group breaks run before the detail band, so a new group's header lands above its first row.
  if (b.kind == BandKind::Detail) runGroupBreaks();
  printPlaced(b);
  if (b.pageAfter) endPage();
}

// Finds the outermost group whose field changed; closes the groups inside it (footers, innermost
// first) and opens it and the groups inside it again (headers, outermost first).
void Report::runGroupBreaks() {
  size_t n = groups_.size();
  size_t changed = n;
  std::vector<std::string> now(n);
  for (size_t i = 0; i < n; ++i) {
    // A group without a field reads as an empty string, so it breaks only when it first starts.
    // Every field is read exactly once per detail print, before anything is laid.
    now[i] = groups_[i].field ? groups_[i].field() : std::string();
    // The first group that is not started or whose value changed wins; every group inside it
    // breaks too. Example: with groups customer and invoice, a new customer prints the invoice
    // footer and then the customer footer, then the customer header and then the invoice header.
    if (changed == n && (!groups_[i].started || now[i] != groups_[i].last)) changed = i;
  }
  if (changed == n) return;
  for (size_t i = n; i-- > changed;) {
    // Only groups already started have a footer to close, so the first detail row prints headers
    // alone.
    if (groups_[i].started && !layout_.groups[i].footerBand.empty()) {
      Band& f = band(layout_.groups[i].footerBand);
      if (!f.hidden) printPlaced(f);
    }
  }
  for (size_t i = changed; i < n; ++i) {
    groups_[i].started = true;
    // Inner groups also take their current values, so the next detail compares against them.
    groups_[i].last = now[i];
    if (!layout_.groups[i].headerBand.empty()) {
      Band& h = band(layout_.groups[i].headerBand);
      if (!h.hidden) printPlaced(h);
    }
  }
}

void Report::printPlaced(Band& b) {
  // A page must exist first, so the form and page headers are laid before any band's controls.
  ensurePage();
  LayoutContext ctx{&layout_.font, pageNumber_, runDate_, runTime_, runDateValue_, runTimeValue_};
  switch (b.kind) {
    case BandKind::PageHeader:
    case BandKind::PageFooter:
    case BandKind::Form:
      layBand(b, b.at.x, b.at.y, ctx, *page_);
      return;
    default:
      break;
  }
  // A pinned band stands at its page position and takes no room from the flow, so the next detail
  // row follows the previous one.
  if (b.fixedAt) {
    layBand(b, b.fixedAt->x, b.fixedAt->y, ctx, *page_);
    return;
  }
  if (!flow_.fits(b.at.h)) {
    endPage();
    ensurePage();
    // ctx was built with the old page number before the break, so it is refreshed for the new
    // page.
    ctx.pageNumber = pageNumber_;
  }
  int y = flow_.take(b.at.h);
  // Flowing bands are offset by the body's x; their y comes from the flow.
  layBand(b, layout_.body.x + b.at.x, y, ctx, *page_);
}

void Report::ensurePage() {
  if (page_) return;
  page_ = std::make_unique<Page>();
  page_->width = layout_.page.w;
  page_->height = layout_.page.h;
  // The page number rises with each new page, and the flow restarts at the top of the body.
  ++pageNumber_;
  flow_.newPage();
  // Form bands come before page headers in the page's display list.
  layFixed(BandKind::Form);
  layFixed(BandKind::PageHeader);
}

// Lays every visible band of one kind at its own page position, in layout order. It calls layBand
// directly, so it never reopens a page.
void Report::layFixed(BandKind kind) {
  LayoutContext ctx{&layout_.font, pageNumber_, runDate_, runTime_, runDateValue_, runTimeValue_};
  for (const Band& b : layout_.bands) {
    if (b.kind == kind && !b.hidden) layBand(b, b.at.x, b.at.y, ctx, *page_);
  }
}

void Report::endPage() {
  if (!page_) return;
  layFixed(BandKind::PageFooter);
  const int number = ++filesWritten_;
  // Page files are numbered by files written and named inside the run's own folder.
  writePageFile(*page_, PageList::pageFileName(folder_.path(), number));
  if (queue_.empty())
    queue_ = PageList::numbered(folder_.path(), number, 1);
  else
    queue_.push_back(PageList::pageFileName(folder_.path(), number));
  // Dropping the page makes the next print open a new one and makes a second endPage do nothing.
  page_.reset();
}

// The footers of the groups still open close the last page. When the procedure has already ended
// that page they are dropped rather than starting a page that would hold nothing but them.
void Report::finish() {
  for (size_t i = groups_.size(); i-- > 0;) {
    // Footers print only onto an open page, innermost group first.
    if (page_ && groups_[i].started && !layout_.groups[i].footerBand.empty()) {
      Band& f = band(layout_.groups[i].footerBand);
      if (!f.hidden) printPlaced(f);
    }
    // Every group is marked closed, with or without a footer, so a later print reopens all of them
    // with their headers.
    groups_[i].started = false;
  }
  // With no page open this writes nothing, so a report that printed nothing has an empty queue.
  endPage();
}

void Report::clearPages() {
  // Return values of std::remove are ignored, so a file already gone does not stop the others.
  for (const std::string& p : queue_) std::remove(p.c_str());
  queue_.clear();
}

}  // namespace rt::report
