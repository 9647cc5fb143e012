// Archives read back by Python's zipfile module.
#include "runtime/mail/zip_archive.h"

#include <gtest/gtest.h>

#include "testing/mail_test_support.h"

namespace rt::mail {
namespace {

namespace fs = std::filesystem;

// Two files named CHECKS.TXT come from different folders. The one listed second must be stored as
// "CHECKS (2).TXT", and the listed order decides which file gets the suffix.
TEST(ZipArchive, FilesAreStoredUnderTheirNamesAndSharedNamesStayApart) {
  test::ScratchFolder dir;
  fs::create_directories(dir.path() / "a");
  fs::create_directories(dir.path() / "b");
  test::writeFile(dir.path() / "a" / "CHECKS.TXT", "first");
  test::writeFile(dir.path() / "b" / "CHECKS.TXT", std::string(100000, 'z'));
  test::writeFile(dir.path() / "report.pdf", "%PDF-1.4");
  std::vector<double> progress;
  const fs::path archive = dir.path() / "attachments.zip";
  ASSERT_EQ(zipFiles({dir.path() / "a" / "CHECKS.TXT", dir.path() / "b" / "CHECKS.TXT",
                      dir.path() / "report.pdf"},
                     archive, [&](double f) { progress.push_back(f); }),
            "");
  ASSERT_FALSE(progress.empty());
  // The last progress call reports the whole archive done.
  EXPECT_DOUBLE_EQ(progress.back(), 1.0);

  const auto out = dir.path() / "list.txt";
  // Python prints each entry's name and size, one per line in archive order. The sizes show which
  // source file each name holds.
  const std::string cmd =
      "/usr/bin/python3 -c \"import zipfile,sys; z=zipfile.ZipFile(sys.argv[1]); "
      "[print(i.filename, i.file_size) for i in z.infolist()]\" '" +
      archive.string() + "' > '" + out.string() + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  EXPECT_EQ(test::readFile(out), "CHECKS.TXT 5\nCHECKS (2).TXT 100000\nreport.pdf 8\n");
}

TEST(ZipArchive, AMissingFileLeavesNoArchive) {
  test::ScratchFolder dir;
  const fs::path archive = dir.path() / "attachments.zip";
  const std::string error = zipFiles({dir.path() / "missing.pdf"}, archive);
  // The error names the file that could not be read.
  EXPECT_NE(error.find("missing.pdf"), std::string::npos) << error;
  EXPECT_FALSE(fs::exists(archive));
}

}  // namespace
}  // namespace rt::mail
