#pragma once
// A finished page as a vector display list, and its page file: one compact binary file per page
// that the report engine writes and the previewer, the PNG renderer and the PDF writer read.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "runtime/core/text_measure.h"
#include "runtime/report/report_export.h"
#include "runtime/report/report_layout.h"

namespace rt::report {

// All coordinates are thousandths of an inch from the page's top left corner.
struct TextItem {
  int x = 0, baseline = 0;  // start of the text's baseline
  uint16_t font = 0;        // index into Page::fonts
  Color color = kBlack;
  std::string text;
};
struct LineItem {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int penWidth = 10;
  Color color = kBlack;
};
struct BoxItem {
  Rect at;
  int penWidth = 10;
  Color pen = kBlack;  // kNoColor: no outline
  Color fill = kNoColor;
};
struct ImageItem {
  Rect at;
  std::string
      image;  // the kept picture's content id (image_cache.h): its bytes stay in the process
};
// A right-pointing filled arrowhead that stands for the symbol-font arrow of the forms; drawn as
// a path so no symbol font is needed.
struct ArrowItem {
  Rect at;
  Color color = kBlack;
};

using PageItem = std::variant<TextItem, LineItem, BoxItem, ImageItem, ArrowItem>;

// Thread-safety: a value type; distinct pages may be used from different threads.
struct RT_REPORT_API Page {
  int width = 8500;
  int height = 11000;
  std::vector<Font> fonts;
  std::vector<PageItem> items;

  // The index of `font` in `fonts`, adding it when new.
  uint16_t fontIndex(const Font& font);
};

// Writes the page file; throws std::runtime_error when the file cannot be written completely.
RT_REPORT_API void writePageFile(const Page& page, const std::string& path);
// Reads a page file; throws std::runtime_error on a missing, short or foreign file.
RT_REPORT_API Page readPageFile(const std::string& path);

struct PageSize {
  int width = 0, height = 0;
};
// Reads only the header of a page file: its width and height in thousandths of an inch.
// Throws std::runtime_error like readPageFile.
RT_REPORT_API PageSize readPageSize(const std::string& path);

}  // namespace rt::report
