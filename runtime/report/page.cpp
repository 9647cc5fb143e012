/*
 * Writes a page to a binary page file and reads it back, or reads only its size. writePageFile
 * builds the whole file in memory with Writer and then writes it out, and readPageFile reads the
 * whole file and walks it with Reader, so the two must emit and consume the same fields in the
 * same order for every item tag. Reader throws std::runtime_error naming the file on truncation, a
 * bad magic, an unknown item tag or a font index past the font table. Page::fontIndex gathers the
 * distinct fonts that text items refer to by index.
 */
#include "runtime/report/page.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "runtime/core/unique_fd.h"

namespace rt::report {
namespace {

// File layout: magic, width, height, font count, fonts, item count, items. Integers are
// little-endian 32-bit; texts are a 32-bit length followed by the bytes.
constexpr char kMagic[8] = {'Q', 'E', 'V', 'P', 'A', 'G', 'E', '1'};

// Tags written before each item, numbered from 1 in this order; changing the order changes the
// file format.
enum Tag : uint8_t { kText = 1, kLine, kBox, kImage, kArrow };

class Writer {
 public:
  // Writes the low 32 bits, least significant byte first; -1 becomes four 0xFF bytes and reads
  // back as -1 through Reader::i32.
  void i32(int64_t v) {
    uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) buf_.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
  }
  void u8(uint8_t v) { buf_.push_back(static_cast<char>(v)); }
  void str(const std::string& s) {
    i32(static_cast<int64_t>(s.size()));
    buf_.append(s);
  }
  void rect(const Rect& r) { i32(r.x), i32(r.y), i32(r.w), i32(r.h); }
  void raw(const char* p, size_t n) { buf_.append(p, n); }
  const std::string& bytes() const { return buf_; }

 private:
  std::string buf_;
};

class Reader {
 public:
  // Holds references only: the bytes and the path must outlive the Reader.
  Reader(const std::string& bytes, const std::string& path) : b_(bytes), path_(path) {}
  uint32_t u32() {
    need(4);
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
      u |= static_cast<uint32_t>(static_cast<unsigned char>(b_[pos_ + i])) << (8 * i);
    pos_ += 4;
    return u;
  }
  int i32() { return static_cast<int32_t>(u32()); }
  uint8_t u8() {
    need(1);
    return static_cast<uint8_t>(b_[pos_++]);
  }
  // The length is checked against the bytes left before the copy, so a damaged length fails as
  // truncated.
  std::string str() {
    uint32_t n = u32();
    need(n);
    std::string s = b_.substr(pos_, n);
    pos_ += n;
    return s;
  }
  Rect rect() {
    Rect r;
    r.x = i32(), r.y = i32(), r.w = i32(), r.h = i32();
    return r;
  }
  // Compares from the start of the buffer, so it must be the first read.
  void magic() {
    need(sizeof kMagic);
    if (std::memcmp(b_.data(), kMagic, sizeof kMagic) != 0) fail("not a page file");
    pos_ += sizeof kMagic;
  }
  [[noreturn]] void fail(const char* why) const {
    throw std::runtime_error("page file " + path_ + ": " + why);
  }

 private:
  // Written as a subtraction because pos_ never passes the end, which keeps the test from
  // overflowing.
  void need(size_t n) const {
    if (b_.size() - pos_ < n) fail("truncated");
  }
  const std::string& b_;
  const std::string& path_;
  size_t pos_ = 0;
};

// Reads at most `limit` bytes, retrying after EINTR; an end of file or error just stops, and a
// short result is then caught by Reader as truncated.
std::string readAll(const std::string& path, size_t limit) {
  const UniqueFd f(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!f) throw std::runtime_error("page file " + path + ": cannot open");
  std::string out;
  char chunk[65536];
  while (out.size() < limit) {
    const ssize_t n = ::read(f.get(), chunk, std::min(sizeof chunk, limit - out.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    out.append(chunk, static_cast<size_t>(n));
  }
  return out;
}

void writeFont(Writer& w, const Font& f) {
  w.str(f.face);
  // Points are stored in hundredths, rounded: 10.25 points become 1025 and read back as 10.25.
  w.i32(static_cast<int64_t>(f.points * 100.0 + 0.5));
  // Style bits: bold 1, italic 2, underline 4; bold and underlined is 5.
  w.u8(static_cast<uint8_t>((f.bold ? 1 : 0) | (f.italic ? 2 : 0) | (f.underline ? 4 : 0)));
}

Font readFont(Reader& r) {
  Font f;
  f.face = r.str();
  f.points = r.i32() / 100.0;
  uint8_t style = r.u8();
  f.bold = style & 1;
  f.italic = style & 2;
  f.underline = style & 4;
  return f;
}

}  // namespace

// A linear search by equality, so each distinct font is stored once and text items keep its index.
uint16_t Page::fontIndex(const Font& font) {
  for (size_t i = 0; i < fonts.size(); ++i) {
    if (fonts[i] == font) return static_cast<uint16_t>(i);
  }
  fonts.push_back(font);
  return static_cast<uint16_t>(fonts.size() - 1);
}

void writePageFile(const Page& page, const std::string& path) {
  Writer w;
  w.raw(kMagic, sizeof kMagic);
  w.i32(page.width);
  w.i32(page.height);
  w.i32(static_cast<int64_t>(page.fonts.size()));
  for (const Font& f : page.fonts) writeFont(w, f);
  w.i32(static_cast<int64_t>(page.items.size()));
  for (const PageItem& item : page.items) {
    if (auto* t = std::get_if<TextItem>(&item)) {
      w.u8(kText), w.i32(t->x), w.i32(t->baseline), w.i32(t->font), w.i32(t->color), w.str(t->text);
    } else if (auto* l = std::get_if<LineItem>(&item)) {
      w.u8(kLine), w.i32(l->x1), w.i32(l->y1), w.i32(l->x2), w.i32(l->y2), w.i32(l->penWidth),
          w.i32(l->color);
    } else if (auto* b = std::get_if<BoxItem>(&item)) {
      w.u8(kBox), w.rect(b->at), w.i32(b->penWidth), w.i32(b->pen), w.i32(b->fill);
    } else if (auto* im = std::get_if<ImageItem>(&item)) {
      w.u8(kImage), w.rect(im->at), w.str(im->image);
    } else if (auto* a = std::get_if<ArrowItem>(&item)) {
      w.u8(kArrow), w.rect(a->at), w.i32(a->color);
    }
  }
  // The file is created or truncated only after the whole buffer is built.
  UniqueFd f(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (!f) throw std::runtime_error("page file " + path + ": cannot create");
  const std::string& bytes = w.bytes();
  size_t done = 0;
  // Loops over partial writes, retrying after EINTR; a failed close or a short write throws.
  while (done < bytes.size()) {
    const ssize_t n = ::write(f.get(), bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  const bool ok = f.close() && done == bytes.size();
  if (!ok) throw std::runtime_error("page file " + path + ": write failed");
}

Page readPageFile(const std::string& path) {
  std::string bytes = readAll(path, SIZE_MAX);
  Reader r(bytes, path);
  r.magic();
  Page page;
  page.width = r.i32();
  page.height = r.i32();
  uint32_t fonts = r.u32();
  for (uint32_t i = 0; i < fonts; ++i) page.fonts.push_back(readFont(r));
  uint32_t items = r.u32();
  // The reservation is capped, so a damaged item count cannot force a huge allocation before
  // reading fails.
  page.items.reserve(std::min<uint32_t>(items, 100000));
  for (uint32_t i = 0; i < items; ++i) {
    switch (r.u8()) {
      case kText: {
        TextItem t;
        t.x = r.i32(), t.baseline = r.i32();
        uint32_t font = r.u32();
        // A text item may only name a font already read from the font table.
        if (font >= page.fonts.size()) r.fail("bad font index");
        t.font = static_cast<uint16_t>(font);
        t.color = r.u32();
        t.text = r.str();
        page.items.emplace_back(std::move(t));
        break;
      }
      case kLine: {
        LineItem l;
        l.x1 = r.i32(), l.y1 = r.i32(), l.x2 = r.i32(), l.y2 = r.i32(), l.penWidth = r.i32(),
        l.color = r.u32();
        page.items.emplace_back(l);
        break;
      }
      case kBox: {
        BoxItem b;
        b.at = r.rect(), b.penWidth = r.i32(), b.pen = r.u32(), b.fill = r.u32();
        page.items.emplace_back(b);
        break;
      }
      case kImage: {
        ImageItem im;
        im.at = r.rect();
        im.image = r.str();
        page.items.emplace_back(std::move(im));
        break;
      }
      case kArrow: {
        ArrowItem a;
        a.at = r.rect(), a.color = r.u32();
        page.items.emplace_back(a);
        break;
      }
      default:
        r.fail("unknown item");
    }
  }
  return page;
}

PageSize readPageSize(const std::string& path) {
  // Only the magic and the two 32-bit integers, the width and height, are read.
  std::string head = readAll(path, sizeof kMagic + 8);
  Reader r(head, path);
  r.magic();
  PageSize s;
  s.width = r.i32();
  s.height = r.i32();
  return s;
}

}  // namespace rt::report
