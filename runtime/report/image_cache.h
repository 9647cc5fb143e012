#pragma once
// Picture files for reports: PNG through cairo, JPEG and BMP through stb_image, loaded once per
// cache and kept as cairo image surfaces so a logo repeated on every page is decoded (and embedded
// in a PDF) once.

#include <map>
#include <string>

#include "runtime/report/report_export.h"

typedef struct _cairo_surface cairo_surface_t;

namespace rt::report {

struct ImageSize {
  int width = 0,
      height = 0;  // thousandths of an inch, at 96 pixels per inch; 0 x 0 when unreadable
};

// Natural size of a picture file from its header; {0, 0} for a missing, unreadable or empty file,
// for anything the link rule refuses (rt::CheckedPath: a link of another user, anything but a
// plain file, so a FIFO is never waited on; a file over 64 MB), and for a
// picture larger than 20,000 pixels a side or 50 million pixels, which is refused. Thread-safety:
// pure function.
RT_REPORT_API ImageSize imageNaturalSize(const std::string& path);

// Thread-safety: not shared; one cache per thread (each renderer owns one).
class RT_REPORT_API ImageCache {
 public:
  ImageCache() = default;
  ImageCache(const ImageCache&) = delete;
  ImageCache& operator=(const ImageCache&) = delete;
  ~ImageCache();

  // The decoded picture, or nullptr when the file cannot be read, has no pixels or is refused as
  // imageNaturalSize refuses it. The cache
  // keeps ownership.
  cairo_surface_t* surface(const std::string& path);

 private:
  std::map<std::string, cairo_surface_t*> surfaces_;
};

}  // namespace rt::report
