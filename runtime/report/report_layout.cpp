/*
 * Resolves control names into band and control index pairs, and turns those pairs back into
 * controls after checking both indexes against the current bands.
 */
#include "runtime/report/report_layout.h"

#include <stdexcept>

namespace rt::report {

namespace {

// Index of the first control of that name in the band, or -1 when there is none.
int indexIn(const Band& band, std::string_view controlName) {
  for (size_t i = 0; i < band.controls.size(); ++i) {
    if (band.controls[i].name == controlName) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

// Bands in layout order, first match, the same control Report::control(name) finds.
ControlHandle ReportLayout::handle(std::string_view controlName) const {
  for (size_t b = 0; b < bands.size(); ++b) {
    const int c = indexIn(bands[b], controlName);
    if (c >= 0) return {static_cast<int>(b), c};
  }
  throw std::out_of_range("no control " + std::string(controlName));
}

ControlHandle ReportLayout::handle(std::string_view bandName, std::string_view controlName) const {
  for (size_t b = 0; b < bands.size(); ++b) {
    // Only the first band of that name is searched; a control missing there throws even if a later
    // band of the same name has it.
    if (bands[b].name != bandName) continue;
    const int c = indexIn(bands[b], controlName);
    if (c >= 0) return {static_cast<int>(b), c};
    throw std::out_of_range("no control " + std::string(controlName) + " in band " +
                            std::string(bandName));
  }
  throw std::out_of_range("no band " + std::string(bandName));
}

Control& ReportLayout::control(ControlHandle h) {
  // Delegates to the const overload so both share one range check.
  return const_cast<Control&>(static_cast<const ReportLayout&>(*this).control(h));
}

const Control& ReportLayout::control(ControlHandle h) const {
  // Both indexes are checked before indexing; a default handle (-1, -1) fails here.
  if (h.band < 0 || static_cast<size_t>(h.band) >= bands.size() || h.control < 0 ||
      static_cast<size_t>(h.control) >= bands[h.band].controls.size())
    throw std::out_of_range("control handle outside the layout");
  return bands[h.band].controls[h.control];
}

}  // namespace rt::report
