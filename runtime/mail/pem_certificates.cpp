#include "runtime/mail/pem_certificates.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <memory>

namespace rt::mail {

namespace {

constexpr std::string_view kBegin = "-----BEGIN ";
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

}  // namespace

std::string readableCertificates(std::string_view pem) {
  std::string kept;
  for (size_t at = pem.find(kBegin); at != std::string_view::npos; at = pem.find(kBegin, at)) {
    const size_t labelAt = at + kBegin.size();
    const size_t labelEnd = pem.find(kDashes, labelAt);
    if (labelEnd == std::string_view::npos) break;
    const std::string_view label = pem.substr(labelAt, labelEnd - labelAt);
    const std::string end = "-----END " + std::string(label) + "-----";
    const size_t endAt = pem.find(end, labelEnd);
    if (!isCertificateLabel(label) || endAt == std::string_view::npos) {
      at = labelEnd;
      continue;
    }
    const std::string_view block = pem.substr(at, endAt + end.size() - at);
    if (parses(block)) (kept += block) += '\n';
    at = endAt + end.size();
  }
  return kept;
}

}  // namespace rt::mail
