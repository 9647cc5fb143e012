// The MIME text, read back by an independent parser.
#include "runtime/mail/mime_writer.h"

#include <gtest/gtest.h>

#include "testing/mail_test_support.h"

namespace rt::mail {
namespace {

using test::ScratchFolder;

TEST(MimeWriter, PythonReadsRecipientSubjectBodyAndAttachmentBytes) {
  ScratchFolder dir;
  std::string binary;
  for (int i = 0; i < 3000; ++i)
    binary += static_cast<char>((i * 37) & 0xff);  // every byte value, CR and LF too
  test::writeFile(dir.path() / "report.pdf", binary);

  MailMessage m;
  m.from = "clerk@example.com";
  m.to = {"bank@example.com", "auditor@example.com"};
  m.cc = {"boss@example.com"};
  m.subject = "Bank File";
  m.body = "Bank File Attached\nSecond line";
  m.attachments = {Attachment::fromFile(dir.path() / "report.pdf")};
  test::writeFile(dir.path() / "m.eml", mimeMessage(m));

  const std::string parsed = test::parseWithPython(dir.path() / "m.eml", dir.path());
  EXPECT_NE(parsed.find("To: bank@example.com, auditor@example.com\n"), std::string::npos)
      << parsed;
  EXPECT_NE(parsed.find("Cc: boss@example.com\n"), std::string::npos) << parsed;
  EXPECT_NE(parsed.find("Subject: Bank File\n"), std::string::npos) << parsed;
  EXPECT_NE(parsed.find("Body: 'Bank File Attached\\nSecond line'"), std::string::npos) << parsed;
  EXPECT_NE(parsed.find("Attachment: report.pdf 3000 " +
                        test::sha1OfFile(dir.path() / "report.pdf", dir.path())),
            std::string::npos)
      << parsed;
}

TEST(MimeWriter, TextOutsideAsciiAndLineBreaksInHeadersAreCarriedSafely) {
  ScratchFolder dir;
  MailMessage m;
  m.to = {"a@example.com\r\nBcc: victim@example.com"};
  m.subject = "Relevé\r\nX-Injected: yes";
  m.body = "Café ✓";
  test::writeFile(dir.path() / "m.eml", mimeMessage(m));
  const std::string text = test::readFile(dir.path() / "m.eml");
  EXPECT_EQ(text.find("\r\nX-Injected:"), std::string::npos);
  EXPECT_EQ(text.find("\r\nBcc: victim"), std::string::npos);

  const std::string parsed = test::parseWithPython(dir.path() / "m.eml", dir.path());
  EXPECT_NE(parsed.find("Subject: Relevé  X-Injected: yes\n"), std::string::npos) << parsed;
  EXPECT_NE(parsed.find("Body: 'Café ✓'"), std::string::npos) << parsed;
}

TEST(MimeWriter, Base64MatchesTheStandardTable) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},        {"f", "Zg=="},          {"fo", "Zm8="},
      {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}, {"\xff\xfe", "//4="}};
  for (const auto& [in, out] : cases) EXPECT_EQ(base64Encode(in, 0), out) << in;
  EXPECT_EQ(base64Encode(std::string(60, 'a'), 76).find("\r\n"), 76u);  // lines of 76 characters
}

TEST(MimeWriter, EveryMessageHasDateAndMessageId) {
  MailMessage m;
  m.from = "clerk@example.com";
  const std::string text = mimeMessage(m);
  EXPECT_EQ(text.rfind("Date: ", 0), 0u);
  EXPECT_NE(text.find("\r\nMessage-ID: <"), std::string::npos);
  EXPECT_NE(text.find("@example.com>\r\n"), std::string::npos);
  EXPECT_NE(mimeMessage(m), text);  // a new id each time
}

}  // namespace
}  // namespace rt::mail
