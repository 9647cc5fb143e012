#include "runtime/mail/pem_certificates.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <memory>
#include <optional>

namespace rt::mail {

namespace {

constexpr std::string_view kBegin = "-----BEGIN ";
constexpr std::string_view kEnd = "-----END ";
constexpr std::string_view kDashes = "-----";

bool isCertificateLabel(std::string_view label) {
  return label == "CERTIFICATE" || label == "TRUSTED CERTIFICATE" || label == "X509 CERTIFICATE";
}

// Whether the one PEM block `block` parses as a certificate (the "TRUSTED" form's trust settings
// included, as OpenSSL reads a CA bundle).
bool parses(std::string_view block) {
  std::unique_ptr<BIO, decltype(&BIO_free)> in(
      BIO_new_mem_buf(block.data(), static_cast<int>(block.size())), &BIO_free);
  if (!in) return false;
  std::unique_ptr<X509, decltype(&X509_free)> certificate(
      PEM_read_bio_X509_AUX(in.get(), nullptr, nullptr, nullptr), &X509_free);
  ERR_clear_error();  // a block that did not parse leaves nothing for the next TLS call to find
  return certificate != nullptr;
}

// The next occurrence of one fixed marker at or after a position, searched for again only once
// the reading has passed the last one found: every part of the text is searched once.
class NextMarker {
 public:
  NextMarker(std::string_view text, std::string_view marker) : text_(text), marker_(marker) {}

  size_t from(size_t at) {
    if (found_ != std::string_view::npos && (!searched_ || found_ < at)) {
      found_ = text_.find(marker_, at);
      searched_ = true;
    }
    return found_;
  }

 private:
  std::string_view text_;
  std::string_view marker_;
  size_t found_ = 0;
  bool searched_ = false;
};

// A "-----BEGIN label-----" or "-----END label-----" marker at `at` (`prefix` its first part):
// its label and where it ends; nothing when the closing dashes do not follow on the same line.
struct Marker {
  std::string_view label;
  size_t end = 0;
};
std::optional<Marker> markerAt(std::string_view pem, size_t at, std::string_view prefix) {
  const size_t labelAt = at + prefix.size();
  const size_t labelEnd = pem.find(kDashes, labelAt);
  if (labelEnd == std::string_view::npos) return std::nullopt;
  const std::string_view label = pem.substr(labelAt, labelEnd - labelAt);
  if (label.find_first_of("\r\n") != std::string_view::npos) return std::nullopt;
  return Marker{label, labelEnd + kDashes.size()};
}

}  // namespace

// One pass over the text, marker by marker: a BEGIN opens a block, the END of the same label
// closes it. A block still open when the next BEGIN comes (its END missing) is dropped there, so
// it never reaches over the block after it; an END that closes no open block is passed over.
std::string readableCertificates(std::string_view pem) {
  std::string kept;
  NextMarker begins(pem, kBegin);
  NextMarker ends(pem, kEnd);
  std::optional<size_t> openAt;  // where the open block's BEGIN stands
  std::string_view openLabel;
  size_t at = 0;
  while (true) {
    const size_t begin = begins.from(at);
    const size_t end = ends.from(at);
    if (begin == std::string_view::npos && end == std::string_view::npos) break;
    if (begin < end) {
      const auto marker = markerAt(pem, begin, kBegin);
      if (marker) {
        openAt = begin;
        openLabel = marker->label;
      }
      at = marker ? marker->end : begin + kBegin.size();
      continue;
    }
    const auto marker = markerAt(pem, end, kEnd);
    if (marker && openAt && marker->label == openLabel) {
      const std::string_view block = pem.substr(*openAt, marker->end - *openAt);
      if (isCertificateLabel(openLabel) && parses(block)) (kept += block) += '\n';
    }
    if (marker) openAt.reset();
    at = marker ? marker->end : end + kEnd.size();
  }
  return kept;
}

}  // namespace rt::mail
