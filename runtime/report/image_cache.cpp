/*
 * Keeps picture bytes for the whole process under ids of the form "image:N", and turns them into
 * cairo image surfaces: PNG through cairo's own stream reader, everything else through stb_image
 * converted pixel by pixel. keepImage stores bytes and hands out the id, keptImage maps an id back
 * to the shared bytes, and imageNaturalSize and ImageCache::surface both read the header through
 * pictureSize first, so a picture refused for its size is neither measured nor decoded. The
 * process-wide store is guarded by one mutex, while each ImageCache is private to its owner.
 */
#include "runtime/report/image_cache.h"

#include <cairo.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "runtime/report/cairo_owners.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_JPEG
#define STBI_ONLY_BMP
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace rt::report {
namespace {

// Divisor that turns pixels into thousandths of an inch in imageNaturalSize.
constexpr int kPixelsPerInch = 96;
// Larger pictures are refused: a logo needs nothing near this, and a header claiming more is
// damaged or hostile (its pixels alone would need gigabytes).
constexpr int kMaxSide = 20000;
constexpr int64_t kMaxPixels = 50'000'000;

constexpr char kImageIdPrefix[] = "image:";

// The pictures kept in this process, found by their id (the index after the prefix) or by their
// bytes (a hash of them, then the bytes compared), so a logo read for each statement of a run is
// kept once.
struct KeptImages {
  // Serialises every access to byId and byHash, from keepImage and keptImage alike.
  std::mutex guard;
  // Position i holds the bytes of id "image:(i+1)"; entries are only appended, so an id stays
  // valid for the process.
  std::vector<std::shared_ptr<const std::string>> byId;
  // Hash of the bytes to its index in byId; a multimap, because different bytes may share a hash.
  std::unordered_multimap<size_t, size_t> byHash;
};

// A function-local static, so the store exists before its first use from any thread.
KeptImages& keptImages() {
  static KeptImages kept;
  return kept;
}

// Ids count from 1: index 0 gives "image:1".
std::string idOf(size_t index) {
  return kImageIdPrefix + std::to_string(index + 1);
}

const unsigned char* bytesOf(const std::string& s) {
  return reinterpret_cast<const unsigned char*>(s.data());
}

// The product is taken in 64 bits; 10000 x 6000 passes each side limit but its 60 million pixels
// are refused.
bool saneSize(int w, int h) {
  return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide &&
         static_cast<int64_t>(w) * h <= kMaxPixels;
}

// The picture's size from its header; false for an unreadable or refused picture.
bool pictureSize(const std::string& bytes, int& w, int& h) {
  // stb_image takes the length as int, so larger buffers are refused before the call.
  int channels = 0;
  return bytes.size() <= INT_MAX &&
         stbi_info_from_memory(bytesOf(bytes), static_cast<int>(bytes.size()), &w, &h, &channels) &&
         saneSize(w, h);
}

bool hasPngSignature(const std::string& bytes) {
  static const unsigned char png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  return bytes.size() >= sizeof png && std::memcmp(bytes.data(), png, sizeof png) == 0;
}

struct PngReader {
  const std::string& bytes;
  size_t at = 0;
};

// cairo's read callback: it must supply exactly `length` bytes, so fewer remaining bytes end the
// decode with a read error.
cairo_status_t readPng(void* closure, unsigned char* data, unsigned int length) {
  auto* r = static_cast<PngReader*>(closure);
  if (r->bytes.size() - r->at < length) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, r->bytes.data() + r->at, length);
  r->at += length;
  return CAIRO_STATUS_SUCCESS;
}

// A surface in an error state or with no pixels becomes null, which the cache stores as
// unreadable.
CairoSurface loadPng(const std::string& bytes) {
  PngReader reader{bytes};
  CairoSurface s(cairo_image_surface_create_from_png_stream(readPng, &reader));
  if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS ||
      cairo_image_surface_get_width(s.get()) <= 0 || cairo_image_surface_get_height(s.get()) <= 0)
    return nullptr;
  return s;
}

// The pixels stb_image decoded, freed by their owner.
struct StbFree {
  void operator()(unsigned char* pixels) const { stbi_image_free(pixels); }
};
using StbPixels = std::unique_ptr<unsigned char, StbFree>;

// Decodes with stb_image into cairo's premultiplied native-endian ARGB32.
CairoSurface loadWithStb(const std::string& bytes) {
  // Called only after pictureSize accepted the bytes, so the length fits in int; asking for 4
  // channels makes stb return RGBA whatever the file holds.
  int w = 0, h = 0, channels = 0;
  const StbPixels pixels(
      stbi_load_from_memory(bytesOf(bytes), static_cast<int>(bytes.size()), &w, &h, &channels, 4));
  if (!pixels || w <= 0 || h <= 0) return nullptr;
  CairoSurface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
  if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  // cairo requires a flush before its pixel memory is written directly, and mark_dirty afterwards.
  cairo_surface_flush(s.get());
  const unsigned char* px = pixels.get();
  unsigned char* dst = cairo_image_surface_get_data(s.get());
  // Rows of the surface may be padded to the stride, while stb's rows are exactly w * 4 bytes.
  int stride = cairo_image_surface_get_stride(s.get());
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(dst + static_cast<size_t>(y) * stride);
    const unsigned char* src = px + static_cast<size_t>(y) * w * 4;
    for (int x = 0; x < w; ++x) {
      uint32_t a = src[4 * x + 3];
      // Premultiplies each colour by alpha: red 255 at alpha 128 becomes 255 * 128 / 255 = 128.
      uint32_t r = src[4 * x] * a / 255, g = src[4 * x + 1] * a / 255, b = src[4 * x + 2] * a / 255;
      // ARGB32 is a native-endian 32-bit word, so building it with shifts gives the right layout
      // on any byte order.
      row[x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
  cairo_surface_mark_dirty(s.get());
  return s;
}

}  // namespace

std::string keepImage(std::string bytes) {
  KeptImages& kept = keptImages();
  // The hash is computed before taking the lock, to keep the locked part short.
  const size_t hash = std::hash<std::string>()(bytes);
  const std::lock_guard<std::mutex> lock(kept.guard);
  const auto [from, to] = kept.byHash.equal_range(hash);
  for (auto it = from; it != to; ++it)
    if (*kept.byId[it->second] == bytes) return idOf(it->second);
  kept.byId.push_back(std::make_shared<const std::string>(std::move(bytes)));
  kept.byHash.emplace(hash, kept.byId.size() - 1);
  return idOf(kept.byId.size() - 1);
}

std::shared_ptr<const std::string> keptImage(const std::string& image) {
  // The prefix length without the terminating NUL.
  constexpr size_t prefix = sizeof kImageIdPrefix - 1;
  if (image.compare(0, prefix, kImageIdPrefix) != 0) return nullptr;
  size_t index = 0;
  for (size_t i = prefix; i < image.size(); ++i) {
    // Any non-digit refuses the id; the guard stops the index before it can overflow. Leading
    // zeros are accepted, so "image:01" names the same picture as "image:1".
    if (image[i] < '0' || image[i] > '9' || index > SIZE_MAX / 10 - 10) return nullptr;
    index = index * 10 + static_cast<size_t>(image[i] - '0');
  }
  KeptImages& kept = keptImages();
  const std::lock_guard<std::mutex> lock(kept.guard);
  // "image:" with no digits gives index 0 and is refused, as is any number beyond the pictures
  // kept.
  if (index == 0 || index > kept.byId.size()) return nullptr;
  return kept.byId[index - 1];
}

ImageSize imageNaturalSize(const std::string& image) {
  const std::shared_ptr<const std::string> bytes = keptImage(image);
  int w = 0, h = 0;
  if (!bytes || !pictureSize(*bytes, w, h)) return {};
  // 192 pixels at 96 per inch give 192 * 1000 / 96 = 2000, that is two inches.
  return {w * 1000 / kPixelsPerInch, h * 1000 / kPixelsPerInch};
}

cairo_surface_t* ImageCache::surface(const std::string& image) {
  auto it = surfaces_.find(image);
  // A null entry is returned as well, so a picture that failed once is not decoded again.
  if (it != surfaces_.end()) return it->second.get();
  CairoSurface s;
  int w = 0, h = 0;
  if (const std::shared_ptr<const std::string> bytes = keptImage(image);
      bytes && pictureSize(*bytes, w, h))
    s = hasPngSignature(*bytes) ? loadPng(*bytes) : loadWithStb(*bytes);
  return surfaces_.emplace(image, std::move(s)).first->second.get();
}

}  // namespace rt::report
