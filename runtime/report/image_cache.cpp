#include "runtime/report/image_cache.h"

#include <cairo.h>

#include <cstring>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_JPEG
#define STBI_ONLY_BMP
#define STBI_ONLY_PNG
#define STBI_NO_STDIO_WARNINGS
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace rt::report {
namespace {

constexpr int kPixelsPerInch = 96;

bool hasPngSignature(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  unsigned char sig[8] = {};
  size_t n = std::fread(sig, 1, sizeof sig, f);
  std::fclose(f);
  static const unsigned char png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  return n == sizeof sig && std::memcmp(sig, png, sizeof sig) == 0;
}

cairo_surface_t* loadPng(const std::string& path) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS || cairo_image_surface_get_width(s) <= 0 ||
      cairo_image_surface_get_height(s) <= 0) {
    cairo_surface_destroy(s);
    return nullptr;
  }
  return s;
}

// Decodes with stb_image into cairo's premultiplied native-endian ARGB32.
cairo_surface_t* loadWithStb(const std::string& path) {
  int w = 0, h = 0, channels = 0;
  unsigned char* px = stbi_load(path.c_str(), &w, &h, &channels, 4);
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
  int w = 0, h = 0, channels = 0;
  if (path.empty() || !stbi_info(path.c_str(), &w, &h, &channels) || w <= 0 || h <= 0) return {};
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
  if (!path.empty()) s = hasPngSignature(path) ? loadPng(path) : loadWithStb(path);
  surfaces_.emplace(path, s);
  return s;
}

}  // namespace rt::report
