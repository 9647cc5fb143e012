#pragma once
// The printer of every register layout: the engine's checks, subtotals and report totals written
// into the layout's DETAIL, SUBTOTAL and TOTALS bands and printed, each check's CSV line kept
// after the layout's header line. What differs between layouts is in their LayoutCells.
//
// Thread-safety: used by one run.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/report/report_run.h"
#include "travune/layouts/csv_spool.h"
#include "travune/layouts/register_bands.h"
#include "travune/layouts/register_cells.h"
#include "travune/layouts/register_engine.h"

namespace travune {

// What a layout writes into its bands and CSV file.
struct LayoutCells {
  // The check band, DETAIL.
  std::function<void(bands::BandWriter&, const CheckFacts&, const RegisterChoices&)> check{};
  // A subtotal names its group ("PAYROLL BW1 TOTALS") or shows the order's fixed caption.
  bool namedSubtitle = false;
  // The amounts of the SUBTOTAL and TOTALS bands, and their tables when they have any.
  std::vector<TotalAmount> totals{};
  std::function<void(bands::BandWriter&, const TotalsFacts&)> totalsTables{};
  std::function<std::string()> csvHeader{};
  std::function<std::string(const CheckFacts&)> csvRow{};
};

// The run attaches the running report before the first check.
class LayoutPrinter final : public RegisterPrinter {
 public:
  LayoutPrinter(RegisterChoices choices, LayoutCells cells)
      : choices_(std::move(choices)), cells_(std::move(cells)) {}
  void attach(cmn::ReportRun* run) {
    if (run != run_) indexes_.clear();  // a run's bands are its own
    run_ = run;
  }
  void setCsv(CsvSpool* csv) { csv_ = csv; }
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
  // The bands' controls by name, for the report they were made for.
  const rt::report::Report* indexed_ = nullptr;
  std::map<std::string, bands::BandWriter::Index> indexes_;
  cmn::ReportRun* run_ = nullptr;
  CsvSpool* csv_ = nullptr;
  bool headerAdded_ = false;
};

}  // namespace travune
