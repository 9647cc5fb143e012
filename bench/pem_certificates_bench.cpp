// Certificate file benchmark: readableCertificates over 4 MiB files of the shapes a damaged or
// hostile file takes (BEGIN lines with no END, lines cut before their dashes, END lines alone,
// blocks that do not parse) and of a real bundle repeated. Run by hand on a Release build:
//   pem_certificates_bench [bundle]   (default: /etc/ssl/certs/ca-certificates.crt, when readable)
// Target: each file within a second.

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "runtime/mail/pem_certificates.h"

namespace {

constexpr size_t kFileBytes = 4 * 1024 * 1024;

std::string repeatedTo4MiB(const std::string& piece) {
  std::string text;
  text.reserve(kFileBytes + piece.size());
  while (text.size() < kFileBytes) text += piece;
  return text;
}

void measure(const char* what, const std::string& text) {
  const auto start = std::chrono::steady_clock::now();
  const std::string kept = rt::mail::readableCertificates(text);
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%-40s %5.2f MiB in %6.3f s, %zu bytes kept%s\n", what,
              static_cast<double>(text.size()) / (1024 * 1024), s, kept.size(),
              s > 1.0 ? "  OVER THE TARGET" : "");
}

}  // namespace

int main(int argc, char** argv) {
  measure("BEGIN lines, no END", repeatedTo4MiB("-----BEGIN CERTIFICATE-----\n"));
  measure("BEGIN lines cut before their dashes", repeatedTo4MiB("-----BEGIN CERTIFICATE\n"));
  measure("BEGIN without a line break", repeatedTo4MiB("-----BEGIN CERTIFICATE"));
  measure("END lines alone", repeatedTo4MiB("-----END CERTIFICATE-----\n"));
  measure("blocks that do not parse",
          repeatedTo4MiB("-----BEGIN CERTIFICATE-----\nMIIB\n-----END CERTIFICATE-----\n"));
  const std::string bundleName = argc > 1 ? argv[1] : "/etc/ssl/certs/ca-certificates.crt";
  std::ifstream in(bundleName, std::ios::binary);
  const std::string bundle{std::istreambuf_iterator<char>(in), {}};
  if (bundle.empty())
    std::printf("%s cannot be read: no real bundle measured\n", bundleName.c_str());
  else
    measure("a real bundle, repeated", repeatedTo4MiB(bundle));
  return 0;
}
