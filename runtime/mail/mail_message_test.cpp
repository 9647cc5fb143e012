// Attachments are regular files of a sane size: anything else is refused before it is read.
#include "runtime/mail/mail_message.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "testing/mail_test_support.h"

namespace rt::mail {
namespace {

using test::ScratchFolder;

TEST(Attachment, OnlyRegularFilesOfASaneSizeAreRead) {
  ScratchFolder dir;
  test::writeFile(dir.path() / "BANK.TXT", "01 check\r\n");
  const Attachment a = Attachment::fromFile(dir.path() / "BANK.TXT");
  EXPECT_EQ(a.fileName, "BANK.TXT");
  EXPECT_EQ(a.bytes, "01 check\r\n");
  EXPECT_EQ(a.contentType, "text/plain");

  // A FIFO without a writer would hold the run for ever, /dev/zero fill the memory.
  ASSERT_EQ(::mkfifo((dir.path() / "pipe.pdf").c_str(), 0600), 0);
  const std::filesystem::path large = dir.path() / "huge.pdf";
  test::writeFile(large, "");
  std::filesystem::resize_file(large, kMaxAttachmentBytes + 1);  // sparse: no disk used
  struct Case {
    std::filesystem::path path;
    const char* why;
  };
  const Case cases[] = {{dir.path() / "pipe.pdf", "is not a file"},
                        {"/dev/zero", "is not a file"},
                        {dir.path(), "is not a file"},
                        {large, "is larger than 50 MB"},
                        {dir.path() / "missing.pdf", "cannot read the attachment"}};
  for (const Case& c : cases) {
    try {
      Attachment::fromFile(c.path);
      ADD_FAILURE() << c.path << " was read";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.path.string()), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace rt::mail
