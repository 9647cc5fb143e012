#include "runtime/report/image_cache.h"

#include <cairo.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_JPEG
#define STBI_ONLY_BMP
#define STBI_ONLY_PNG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include "runtime/core/unique_fd.h"

namespace rt::report {
namespace {

constexpr int kPixelsPerInch = 96;
// Larger pictures are refused: a logo needs nothing near this, and a header claiming more is
// damaged or hostile (its pixels alone would need gigabytes).
constexpr int kMaxSide = 20000;
constexpr int64_t kMaxPixels = 50'000'000;

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

// Opens only a regular file: a FIFO or a device named as a picture would block the run or never
// end. O_NONBLOCK keeps the open itself from waiting for a FIFO's writer.
File openPicture(const std::string& path) {
  if (path.empty()) return nullptr;
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!fd) return nullptr;
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
  FILE* f = ::fdopen(fd.get(), "rb");
  if (f) fd.release();  // the FILE closes it now
  return File(f);
}

bool saneSize(int w, int h) {
  return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide &&
         static_cast<int64_t>(w) * h <= kMaxPixels;
}

// The picture's size from its header; false for an unreadable or refused picture.
bool pictureSize(FILE* f, int& w, int& h) {
  int channels = 0;
  const bool ok = stbi_info_from_file(f, &w, &h, &channels) && saneSize(w, h);
  std::rewind(f);
  return ok;
}

bool hasPngSignature(FILE* f) {
  unsigned char sig[8] = {};
  size_t n = std::fread(sig, 1, sizeof sig, f);
  std::rewind(f);
  static const unsigned char png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  return n == sizeof sig && std::memcmp(sig, png, sizeof sig) == 0;
}

cairo_status_t readPng(void* closure, unsigned char* data, unsigned int length) {
  return std::fread(data, 1, length, static_cast<FILE*>(closure)) == length
             ? CAIRO_STATUS_SUCCESS
             : CAIRO_STATUS_READ_ERROR;
}

cairo_surface_t* loadPng(FILE* f) {
  cairo_surface_t* s = cairo_image_surface_create_from_png_stream(readPng, f);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS || cairo_image_surface_get_width(s) <= 0 ||
      cairo_image_surface_get_height(s) <= 0) {
    cairo_surface_destroy(s);
    return nullptr;
  }
  return s;
}

// Decodes with stb_image into cairo's premultiplied native-endian ARGB32.
cairo_surface_t* loadWithStb(FILE* f) {
  int w = 0, h = 0, channels = 0;
  unsigned char* px = stbi_load_from_file(f, &w, &h, &channels, 4);
  if (!px) return nullptr;
  if (w <= 0 || h <= 0) {
    stbi_image_free(px);
    return nullptr;
  }
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    stbi_image_free(px);
    cairo_surface_destroy(s);
    return nullptr;
  }
  cairo_surface_flush(s);
  unsigned char* dst = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(dst + static_cast<size_t>(y) * stride);
    const unsigned char* src = px + static_cast<size_t>(y) * w * 4;
    for (int x = 0; x < w; ++x) {
      uint32_t a = src[4 * x + 3];
      uint32_t r = src[4 * x] * a / 255, g = src[4 * x + 1] * a / 255, b = src[4 * x + 2] * a / 255;
      row[x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
  cairo_surface_mark_dirty(s);
  stbi_image_free(px);
  return s;
}

}  // namespace

ImageSize imageNaturalSize(const std::string& path) {
  File f = openPicture(path);
  int w = 0, h = 0;
  if (!f || !pictureSize(f.get(), w, h)) return {};
  return {w * 1000 / kPixelsPerInch, h * 1000 / kPixelsPerInch};
}

ImageCache::~ImageCache() {
  for (auto& [path, s] : surfaces_) {
    if (s) cairo_surface_destroy(s);
  }
}

cairo_surface_t* ImageCache::surface(const std::string& path) {
  auto it = surfaces_.find(path);
  if (it != surfaces_.end()) return it->second;
  cairo_surface_t* s = nullptr;
  int w = 0, h = 0;
  if (File f = openPicture(path); f && pictureSize(f.get(), w, h))
    s = hasPngSignature(f.get()) ? loadPng(f.get()) : loadWithStb(f.get());
  surfaces_.emplace(path, s);
  return s;
}

}  // namespace rt::report
