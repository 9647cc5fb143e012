// A bundle's certificates are judged one by one: the blocks that parse are kept, in their order,
// and a block that does not parse takes no good one down with it.
#include "runtime/mail/pem_certificates.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace rt::mail {
namespace {

std::string testCertificate() {
  std::ifstream in(std::string(QEV_SOURCE_DIR) + "/testing/testdata/ca_certificate.pem");
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(PemCertificates, OnlyTheBlocksThatParseAreKept) {
  const std::string good = testCertificate();
  ASSERT_EQ(good.rfind("-----BEGIN CERTIFICATE-----\nMII", 0), 0u);
  const std::string broken =
      "-----BEGIN CERTIFICATE-----\nnot base64 at all\n-----END CERTIFICATE-----\n";
  std::string cut = good.substr(0, good.size() / 2) + "-----END CERTIFICATE-----\n";
  std::string trusted = good;
  trusted.replace(trusted.find("BEGIN CERTIFICATE"), 17, "BEGIN X509 CERTIFICATE");
  trusted.replace(trusted.find("END CERTIFICATE"), 15, "END X509 CERTIFICATE");
  const std::string key = "-----BEGIN PRIVATE KEY-----\nMIIB\n-----END PRIVATE KEY-----\n";
  struct Case {
    const char* what;
    std::string bundle;
    std::string kept;
  } cases[] = {
      {"one good", good, good},
      {"a good and a broken block", good + broken, good},
      {"a broken and a good block", "# office CA\n" + broken + good, good},
      {"cut short, then good", cut + good, good},
      {"the X509 form and a key", key + trusted, trusted},
      {"two good", good + good, good + good},
      {"only broken", broken + cut, ""},
      {"no block", "certificate", ""},
      {"a begin without end", "-----BEGIN CERTIFICATE-----\nMIIB", ""},
      // A block whose END is missing ends where the next block begins, taking nothing of it.
      {"a block without its END, then good", "-----BEGIN CERTIFICATE-----\nMIIB\n" + good, good},
      {"a block ended by another label's END, then good",
       "-----BEGIN CERTIFICATE-----\nMIIB\n-----END PRIVATE KEY-----\n" + good, good},
      {"good between two blocks without END",
       "-----BEGIN CERTIFICATE-----\n" + good + "-----BEGIN CERTIFICATE-----\n", good},
  };
  for (const Case& c : cases) EXPECT_EQ(readableCertificates(c.bundle), c.kept) << c.what;
}

// A file of BEGIN lines with no END is read in one pass: each line is a block left out, and
// nothing is kept.
TEST(PemCertificates, AMegabyteOfBeginLinesHoldsNoCertificate) {
  std::string lines;
  while (lines.size() < 1024 * 1024)
    lines += "-----BEGIN CERTIFICATE-----\n-----BEGIN TRUSTED CERTIFICATE-----\n-----BEGIN cut\n";
  EXPECT_EQ(readableCertificates(lines), "");
  EXPECT_EQ(readableCertificates(lines + testCertificate()), testCertificate());
}

}  // namespace
}  // namespace rt::mail
