#pragma once
// The certificates of a PEM bundle the TLS library can read. A bundle is read as a whole by
// libcurl's TLS library, and one block it cannot parse (cut short, a typing error, not base64)
// makes it refuse every certificate in the file; so the certificate blocks are judged one by one
// and only those that parse are handed over: a bundle with one good certificate is used with it,
// and only a file with none is refused. The text is read in one pass, block by block: a block
// whose END line is missing ends where the next block begins and is left out, taking nothing of
// the next with it.
// Thread-safety: pure functions, safe from any thread.

#include <string>
#include <string_view>

#include "runtime/mail/mail_export.h"

namespace rt::mail {

// The certificate blocks of `pem` ("-----BEGIN CERTIFICATE-----", and the "TRUSTED" and "X509"
// forms) that parse as certificates, each as it stands in `pem` followed by a line break, in their
// order; empty when there is none.
RT_MAIL_API std::string readableCertificates(std::string_view pem);

}  // namespace rt::mail
