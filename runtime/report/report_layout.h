#pragma once
// Declarative report structures: page, bands and controls, all measured in thousandths of an inch.
// A report procedure builds one ReportLayout, and the running Report lets it move, resize, hide
// and fill controls between prints.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/text_measure.h"
#include "runtime/report/report_export.h"

namespace rt::report {

// Windows colours are 0x00BBGGRR; kNoColor means "none" (an unfilled box, no pen).
using Color = uint32_t;
inline constexpr Color kNoColor = 0xFFFFFFFFu;
inline constexpr Color kBlack = 0x00000000u;
inline constexpr Color kWhite = 0x00FFFFFFu;

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Rect&) const = default;
};

enum class ControlKind {
  String,      // one line of text: a fixed text or a formatted value
  TextBlock,   // text that wraps inside the control's width
  Line,        // from (x, y) to (x + w, y + h)
  Box,         // rectangle, optionally filled
  Image,       // picture file drawn into the control's rectangle
  GroupBox,    // frame with a caption in its top edge
  PageNumber,  // the number of the page being printed
  RunDate,     // the run's date, with the control's picture (default "@d1")
  RunTime,     // the run's time, with the control's picture (default "@t3")
};

enum class Justify { Left, Right, Center, Decimal };

// How an image fills its control: stretched to the rectangle, or scaled by the smaller of the
// two ratios so it keeps its proportions (anchored at the top left).
enum class ImageFit { Stretch, KeepAspect };

// One control of a band. Position is relative to the band's top left corner. A width of 0 on a
// String means "as wide as its text".
struct RT_REPORT_API Control {
  std::string name{};  // use name, e.g. "LOC:CONAME" or "?Title"
  ControlKind kind = ControlKind::String;
  Rect at;
  bool hidden = false;
  std::string text{};     // shown text or caption; a value is formatted into it (setValue)
  std::string picture{};  // display picture the text was formatted with (informational)
  Justify justify = Justify::Left;
  int decimalOffset = 0;       // Decimal: distance of the decimal point from the right edge
  std::optional<Font> font{};  // the band's, then the report's font when unset
  Color penColor = kBlack;
  Color fillColor = kNoColor;
  int penWidth = 10;
  std::string image{};  // Image: the kept picture's content id (image_cache.h keepImage)
  ImageFit fit = ImageFit::Stretch;

  // Chained settings for building a layout (defined with the builders of layout_controls.h):
  // caption("Total", at).aligned(Justify::Right).inFont(arial(9, true)).
  Control& named(std::string controlName);
  Control& showing(std::string shown);
  Control& withPicture(std::string displayPicture);
  Control& aligned(Justify how);
  Control& decimalAt(int offset);  // Decimal, the point `offset` from the right edge
  Control& inFont(Font f);
  Control& withPen(int width);
  Control& withPenColor(Color color);
  Control& filledWith(Color color);
  Control& startHidden();
  Control& withImage(std::string keptImage, ImageFit how = ImageFit::Stretch);
};

enum class BandKind { Detail, PageHeader, PageFooter, Form, GroupHeader, GroupFooter };

// A band: a strip of controls printed as one. Header, footer and form bands stand at their own
// place on the page (at.x, at.y). Detail and group bands flow down the body area one below the
// other unless `fixedAt` pins them to a page position, which does not move the flow.
struct RT_REPORT_API Band {
  std::string name{};
  BandKind kind = BandKind::Detail;
  Rect at;  // x, y used for page-positioned bands; h is the band's height
  bool hidden = false;
  std::optional<Font> font{};
  std::optional<Rect> fixedAt{};
  bool pageBefore = false;  // start a new page before printing this band
  bool pageAfter = false;   // end the page after printing this band
  std::vector<Control> controls{};

  Control* find(std::string_view controlName);
};

// A break group: when the break field's value changes between two detail prints the previous
// group's footer prints, then the new group's header. Groups are listed outermost first.
struct BreakGroup {
  std::string name;
  std::string headerBand;  // band names; empty for none
  std::string footerBand;
};

// Where a control stands in its layout: its band's and its own place. A printer resolves the
// controls it fills once, when the layout is built, and sets them through Report::control(handle)
// without a search by name. A handle stays valid while the layout keeps its bands and controls
// (moving the layout into a Report keeps them). A default handle refers to nothing.
struct ControlHandle {
  int band = -1;
  int control = -1;
  bool operator==(const ControlHandle&) const = default;
};

struct RT_REPORT_API ReportLayout {
  std::string jobName;
  Rect page{0, 0, 8500, 11000};      // paper: w x h
  Rect body{500, 1000, 7500, 9000};  // the area detail bands flow in
  Font font;
  std::vector<Band> bands;
  std::vector<BreakGroup> groups;

  // The first control of that name in any band (the one Report::control(name) finds), or the
  // first of that name in the named band. Throw std::out_of_range naming the control (and band).
  ControlHandle handle(std::string_view controlName) const;
  ControlHandle handle(std::string_view bandName, std::string_view controlName) const;
  // The control a handle refers to; throws std::out_of_range for a handle of another layout.
  Control& control(ControlHandle h);
  const Control& control(ControlHandle h) const;
};

}  // namespace rt::report
