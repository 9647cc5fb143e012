#pragma once
// The printer of every register layout: the engine's checks, subtotals and report totals written
// into the layout's DETAIL, SUBTOTAL and TOTALS bands and printed, each check's CSV line kept
// after the layout's header line. What differs between layouts is in their LayoutCells.
//
// Thread-safety: used by one run.

#include <functional>
#include <string>
#include <vector>

#include "common/report/report_run.h"
#include "travune/layouts/register_bands.h"
#include "travune/layouts/register_cells.h"
#include "travune/layouts/register_engine.h"

namespace travune {

// What a layout writes into its bands and CSV file.
struct LayoutCells {
  // The check band, DETAIL. A layout resolves the handles its cells fill when it is built.
  std::function<void(bands::BandWriter&, const CheckFacts&, const RegisterChoices&)> check{};
  // A subtotal names its group ("PAYROLL BW1 TOTALS") or shows the order's fixed caption.
  bool namedSubtitle = false;
  // The amounts of the SUBTOTAL and TOTALS bands, and their tables when they have any (into the
  // report totals' band when `report`, else the subtotal's).
  std::vector<TotalAmount> totals{};
  std::function<void(bands::BandWriter&, const TotalsFacts&, bool report)> totalsTables{};
  std::function<std::string()> csvHeader{};
  std::function<std::string(const CheckFacts&)> csvRow{};
};

// The run attaches the running report before the first check; it runs the layout the printer
// was made for.
class LayoutPrinter final : public RegisterPrinter {
 public:
  // The controls the printer fills itself: the page heading, the subtotal's title and the
  // amounts of both totals bands.
  struct Handles {
    rt::report::ControlHandle company, orderTitle, dateTitle, subtitle;
    TotalsHandles subtotal, totals;
    // Throws std::out_of_range naming a control the layout lacks.
    static Handles resolve(const rt::report::ReportLayout& layout, const LayoutCells& cells);
  };

  LayoutPrinter(RegisterChoices choices, LayoutCells cells, const rt::report::ReportLayout& layout)
      : choices_(std::move(choices)),
        cells_(std::move(cells)),
        handles_(Handles::resolve(layout, cells_)) {}
  void attach(cmn::ReportRun* run) { run_ = run; }
  // Fills the page heading (company, order and date titles) once, when the report opens.
  void openReport();
  void printCheck(const CheckFacts& facts) override;
  void printSubtotal(const TotalsFacts& facts) override { printTotals(facts, false); }
  void printReportTotals(const TotalsFacts& facts) override { printTotals(facts, true); }
  void endPage() override;

 private:
  // A subtotal (band SUBTOTAL) or the report totals (band TOTALS).
  void printTotals(const TotalsFacts& facts, bool report);
  bands::BandWriter band(std::string name);

  RegisterChoices choices_;
  LayoutCells cells_;
  Handles handles_;
  cmn::ReportRun* run_ = nullptr;
  bool headerAdded_ = false;
};

}  // namespace travune
