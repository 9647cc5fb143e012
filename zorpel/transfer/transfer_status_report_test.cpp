#include "zorpel/transfer/transfer_status_report.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "runtime/report/cairo_fonts.h"

namespace zorpel {
namespace {

using rt::report::Control;

// Each caption of the page header ends before the value printed beside it, in the fonts the
// page is drawn with: "Time:" over the first digit of the time read "Time07:11AM".
TEST(TransferStatusLayout, HeaderCaptionsEndBeforeTheirValues) {
  const rt::report::ReportLayout layout = transferStatusLayout();
  const rt::report::Band& header = layout.bands.front();
  auto find = [&](const char* name, bool byText) -> const Control& {
    auto it = std::find_if(header.controls.begin(), header.controls.end(),
                           [&](const Control& c) { return (byText ? c.text : c.name) == name; });
    EXPECT_NE(it, header.controls.end()) << name;
    return *it;
  };
  rt::report::CairoTextMeasurer measure;
  const struct {
    const char* caption;
    const char* value;
  } pairs[] = {{"Date:", "?RunDate"}, {"Time:", "?RunTime"}, {"Page:", "?PageNumber"}};
  for (const auto& p : pairs) {
    const Control& caption = find(p.caption, true);
    const double width = measure.width(caption.text, caption.font.value_or(layout.font));
    EXPECT_LT(caption.at.x + width, find(p.value, false).at.x) << p.caption;
  }
}

}  // namespace
}  // namespace zorpel
