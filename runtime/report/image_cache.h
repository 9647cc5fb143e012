#pragma once
// Pictures for reports: PNG through cairo, JPEG and BMP through stb_image. A picture's file is read
// once, when the report is built; its bytes are kept in the process under a content id, and the
// report's controls and page files name the picture by that id, so its size and every page drawn
// come from the bytes that were read (and checked), never from the file again. Decoded once per
// cache and kept as cairo image surfaces, so a logo repeated on every page is decoded (and embedded
// in a PDF) once.

#include <map>
#include <memory>
#include <string>

#include "runtime/report/cairo_owners.h"
#include "runtime/report/report_export.h"

namespace rt::report {

struct ImageSize {
  int width = 0,
      height = 0;  // thousandths of an inch, at 96 pixels per inch; 0 x 0 when unreadable
};

// Keeps a picture's bytes for the rest of the process and returns the content id that names it in
// controls and page files ("image:1"); the same bytes kept again get the same id. Thread-safe.
RT_REPORT_API std::string keepImage(std::string bytes);
// The bytes kept under `image`; nullptr for an id not kept in this process. Thread-safe.
RT_REPORT_API std::shared_ptr<const std::string> keptImage(const std::string& image);

// Natural size of the kept picture `image` from its header; {0, 0} for an id not kept, bytes that
// are no picture, and a picture larger than 20,000 pixels a side or 50 million pixels, which is
// refused. Thread-safety: as keptImage.
RT_REPORT_API ImageSize imageNaturalSize(const std::string& image);

// Thread-safety: not shared; one cache per thread (each renderer owns one).
class RT_REPORT_API ImageCache {
 public:
  ImageCache() = default;
  ImageCache(const ImageCache&) = delete;
  ImageCache& operator=(const ImageCache&) = delete;

  // The decoded kept picture `image`, or nullptr when it is not kept, has no pixels or is refused
  // as imageNaturalSize refuses it. The cache keeps ownership.
  cairo_surface_t* surface(const std::string& image);

 private:
  std::map<std::string, CairoSurface> surfaces_;  // null: not kept or unreadable
};

}  // namespace rt::report
