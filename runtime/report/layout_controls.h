#pragma once
// The words report layouts are written in: fonts, the kinds of control and the kinds of band, all
// measured in thousandths of an inch (controls relative to their band). Each builder sets what
// its name says and leaves every other member at its default, so
//   field("LOC:TOTAL", {4400, 50, 1100, 180}, Justify::Right).inFont(arial(9, true))
// is the same Control as one whose members are set by hand. Settings beyond a builder's own are
// chained (Control::named, withPicture, aligned, inFont, withPen, filledWith, startHidden, ...).
// Thread-safety: pure functions.

#include <string>
#include <vector>

#include "runtime/report/report_export.h"
#include "runtime/report/report_layout.h"

namespace rt::report {

// Arial at `points`, optionally bold and underlined.
RT_REPORT_API Font arial(double points, bool bold = false, bool underline = false);

// A fixed text without a name.
RT_REPORT_API Control caption(std::string text, Rect at, Justify justify = Justify::Left);
// A one-line text the printer fills (String); a width of 0 is as wide as its text.
RT_REPORT_API Control field(std::string name, Rect at, Justify justify = Justify::Left);
// The same, with the display picture its value is formatted with.
RT_REPORT_API Control field(std::string name, Rect at, std::string picture,
                            Justify justify = Justify::Left);
// A text that wraps inside the control's width.
RT_REPORT_API Control textBlock(std::string name, Rect at);
// A line from (x, y) to (x + w, y + h): a rule across when h is 0, down when w is 0.
RT_REPORT_API Control rule(Rect at, int penWidth = 10);
// A rectangle, unfilled unless a fill colour is given.
RT_REPORT_API Control box(Rect at, Color fill = kNoColor);
// A frame with `text` in its top edge.
RT_REPORT_API Control groupBox(std::string text, Rect at);
// A picture drawn into the rectangle: a kept picture (image_cache.h keepImage) set with withImage
// or by the printer.
RT_REPORT_API Control image(std::string name, Rect at);
// The automatic controls: the page number, the run's date and time. Without a picture they
// show the number plainly, the date as @d1 and the time as @t3.
RT_REPORT_API Control pageNumber(Rect at);
RT_REPORT_API Control runDate(Rect at);
RT_REPORT_API Control runTime(Rect at);

// Bands standing at a page position (x, y of `at`; h is the band's height).
RT_REPORT_API Band pageHeaderBand(std::string name, Rect at, std::vector<Control> controls = {});
RT_REPORT_API Band pageFooterBand(std::string name, Rect at, std::vector<Control> controls = {});
RT_REPORT_API Band formBand(std::string name, Rect at, std::vector<Control> controls = {});
// Bands flowing down the body one below the other, `w` wide and `h` high.
RT_REPORT_API Band detailBand(std::string name, int w, int h, std::vector<Control> controls = {});
RT_REPORT_API Band groupHeaderBand(std::string name, int w, int h,
                                   std::vector<Control> controls = {});
RT_REPORT_API Band groupFooterBand(std::string name, int w, int h,
                                   std::vector<Control> controls = {});
// A detail band pinned to a page position: it prints at `at` and leaves the flow where it was.
RT_REPORT_API Band pinnedBand(std::string name, Rect at, std::vector<Control> controls = {});

}  // namespace rt::report
