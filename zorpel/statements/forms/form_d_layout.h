#pragma once
// The form D statement layout: a plain-paper statement that draws its own frame, column lines,
// legend, amount-due box and aging cells, with the company block (beside an optional logo), the
// customer's address, a remittance field, the item lines, a message block and the totals at a
// fixed place near the foot of the page. Measures in thousandths of an inch.
// Thread-safety: pure functions, safe from any thread.

#include <array>
#include <string>

#include "runtime/report/report_layout.h"

namespace zorpel {

// What the one-customer e-mail copy of the layout changes.
struct FormDVariant {
  std::string jobName = "A/R Statements Form D";
  int dateColumnX = 1146;
  std::array<int, 3> messageY{83, 239, 396};
  int messageLineHeight = 200;
};

FormDVariant emailFormDVariant();

// The band form D adds to the bands every statement form has (form_printer.h): the frame,
// column lines, legend, amount-due box and aging cells drawn on every page.
inline constexpr const char* kFormDForm = "form";

// Control names of the logo and the company lines, and the company lines' left edge.
inline constexpr const char* kFormDLogo = "?Logo";
inline constexpr std::array<const char*, 6> kFormDCompanyLines{
    "LOC:CONAME", "LOC:COADDR1", "LOC:COADDR2", "LOC:CITYSTATEZIP", "LOC:PHONES", "LOC:WEBSITE"};
// White strips behind the message lines: the form's column lines run through the detail area,
// and a message line stands across several columns. A strip shows only behind a line with text.
inline constexpr std::array<const char*, 3> kFormDMessageBacks{"?MessageBack1", "?MessageBack2",
                                                               "?MessageBack3"};
inline constexpr int kFormDCompanyX = 156;       // company lines without a logo
inline constexpr int kFormDCompanyLogoX = 1240;  // ... moved right beside a logo

rt::report::ReportLayout formDLayout(const FormDVariant& variant = {});

// The controls the form D printer sets beyond the fields every statement form fills, resolved
// once from the built layout. Throws std::out_of_range naming the first control it lacks.
// Thread-safety: a value type.
struct FormDControls {
  static FormDControls resolve(const rt::report::ReportLayout& layout);

  rt::report::ControlHandle logo;
  std::array<rt::report::ControlHandle, kFormDCompanyLines.size()> companyLines;
  std::array<rt::report::ControlHandle, kFormDMessageBacks.size()> messageBacks;
};

// The logo's size in its 1 in by 0.8 in box: the natural size scaled by the smaller of
// 1000 / width and 800 / height, each side truncated to a whole thousandth. {0, 0} when the
// picture has no size (missing or unreadable file).
struct LogoSize {
  int width = 0, height = 0;
  bool operator==(const LogoSize&) const = default;
};
LogoSize fitLogo(int naturalWidth, int naturalHeight);

}  // namespace zorpel
