// The bank's fixed-width records, field by field, and the bank file written whole or not at all.
#include "quindle/bankfiles/bank_text_record.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "quindle/bankfiles/bank_csv_row.h"
#include "quindle/bankfiles/bank_file_output.h"
#include "quindle/quindle_test_support.h"
#include "runtime/core/file_commit.h"
#include "runtime/core/owned_files.h"
#include "runtime/core/strings.h"
#include "testing/colleague_files.h"
#include "testing/temp_folder.h"

namespace quindle {
namespace {

using testing::money;

// Builds an issued check with a fixed issue date and a two-part payee, so tests pass only number,
// amount and void flag and overwrite other fields where they need to.
IssuedCheck check(uint32_t number, const char* amount, bool isVoid = false) {
  IssuedCheck c;
  c.checkNo = number;
  c.amount = money(amount);
  c.issueDate = rt::makeDate(3, 5, 2024);
  c.isVoid = isVoid;
  c.payeeFirst = "Anna Marie";
  c.payeeSecond = "Smith";
  return c;
}

// Checks each detail field against its zero-based slice of the record. The account, passed with a
// trailing blank, comes out as its 12 digits. The check number sits right-justified in 10, and
// 1234.56 appears as the cents 123456 right-justified in 12. The date is MMDDYYYY, a void check
// gets "V", and each payee half is left-justified in 40. Twenty blanks close the record.
TEST(BankTextRecord, DetailFieldsSitAtTheirPositions) {
  auto line = bankDetailRecord("004417829931 ", check(1234, "1234.56", true));
  ASSERT_TRUE(line);
  // The record must have exactly kBankRecordLength bytes before any slice is taken, so every
  // substr below reads inside the line.
  ASSERT_EQ(line->size(), kBankRecordLength);
  EXPECT_EQ(line->substr(0, 2), "01");
  EXPECT_EQ(line->substr(2, 12), "004417829931");
  EXPECT_EQ(line->substr(14, 10), "      1234");
  EXPECT_EQ(line->substr(24, 12), "      123456");
  EXPECT_EQ(line->substr(36, 8), "03052024");
  EXPECT_EQ(line->substr(44, 1), "V");
  EXPECT_EQ(line->substr(45, 40), std::string("Anna Marie") + std::string(30, ' '));
  EXPECT_EQ(line->substr(85, 40), std::string("Smith") + std::string(35, ' '));
  EXPECT_EQ(line->substr(125), std::string(20, ' '));
}

TEST(BankTextRecord, AmountsAccountsAndTotals) {
  struct Case {
    const char* amount;
    std::optional<std::string> field;
  };
  // Amounts are whole cents, right-justified in 12 with at least three digits, so 0 gives "000"
  // and 0.05 gives "005". A negative keeps its minus sign before the digits. 9999999999.99 is 12
  // digits of cents and still fits; one cent more needs 13, and the field is refused as a whole
  // rather than cut.
  const Case cases[] = {
      {"0", "         000"},
      {"0.05", "         005"},
      {"1234.56", "      123456"},
      {"9999999999.99", "999999999999"},
      {"10000000000.00", std::nullopt},
      {"-12.50", "       -1250"},
  };
  for (const Case& c : cases) EXPECT_EQ(bankAmountField(money(c.amount)), c.field) << c.amount;

  // Accounts are right-justified in 12. Thirteen digits give no field, and a detail record for
  // such an account fails as a whole instead of carrying a shortened account.
  EXPECT_EQ(bankAccountField("12345"), "       12345");
  EXPECT_EQ(bankAccountField("1234567890123"),
            std::nullopt);  // never cut: the bank would get another account
  EXPECT_FALSE(bankDetailRecord("1234567890123", check(1, "1.00")));

  // The total record is "02", the account in 12, the count 3 right-justified in 10, and 300.10 as
  // 30010 in 12, which is 2+12+10+12 = 36 bytes. The other 109 bytes of the 145 are blanks.
  auto total = bankTotalRecord("12345", 3, money("300.10"));
  ASSERT_TRUE(total);
  EXPECT_EQ(total->size(), kBankRecordLength);
  EXPECT_EQ(total->substr(0, 36), "02       12345         3       30010");
  EXPECT_EQ(total->substr(36), std::string(109, ' '));
}

// Whatever bytes the payee names hold, the record keeps its length and holds only printable ASCII.
// Each case's third column is the first payee field the test expects after clipping. Line breaks
// and tabs become blanks, and other characters become the ASCII shown in that case.
TEST(BankTextRecord, EveryRecordIsAsciiOf145BytesWhateverTheNames) {
  struct Case {
    const char* first;
    const char* second;
    const char* firstField;  // positions 46-85, clipped
  };
  const Case cases[] = {
      {"Anna\r\nMarie", "Smith", "Anna  Marie"},
      {"J\xC3\xA9r\xC3\xB4me \xC3\x89lo\xC3\xAFse \xC3\x85se",
       "M\xC3\xBCller Stra\xC3\x9F"
       "e",
       "Jerome Eloise Ase"},
      {"\xE6\x97\xA5\xE6\x9C\xAC\tCo", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", "?? Co"},
      // Spelt out longer than the field: cut at 30 characters, not 30 letters of the name.
      {"\xC3\x9F\xC3\x9F\xC3\x9F\xC3\x9F\xC3\x9F\xC3\x9F\xC3\x9F\xC3\x9F\xC3\x9F\xC3\x9F\xC3\x9F"
       "\xC3\x9F"
       "\xC3\x9F\xC3\x9F\xC3\x9F\xC3\x9F",
       "x", "ssssssssssssssssssssssssssssss"},
  };
  for (const Case& c : cases) {
    IssuedCheck k = check(12, "10.00");
    k.payeeFirst = c.first;
    k.payeeSecond = c.second;
    // The account itself carries a non-ASCII character and is expected in ASCII too, still
    // right-justified in its 12 positions.
    auto line = bankDetailRecord("00441\xC3\xA9", k);
    ASSERT_TRUE(line) << c.first;
    EXPECT_EQ(line->size(), kBankRecordLength) << c.first;
    // Every byte must lie in 0x20..0x7E, so no control character and no byte above 0x7F from a
    // name or the account may reach the bank.
    for (char ch : *line) EXPECT_TRUE(ch >= 0x20 && ch < 0x7F) << c.first;
    // The payee field is padded to 40 with blanks, so it is clipped before being compared with the
    // expected text.
    EXPECT_EQ(rt::clip(line->substr(45, 40)), c.firstField);
    EXPECT_EQ(line->substr(2, 12), "      00441e");
  }
}

// Every CSV field is double-quoted and the account's trailing blanks are trimmed. The date is
// written MM-DD-YYYY, -1234.5 is shown with two decimals as -1234.50, and a quote inside the payee
// is doubled. An empty second name adds nothing to the last field.
TEST(BankCsvRow, FieldsAreQuotedTrimmedAndDated) {
  IssuedCheck c = check(77, "-1234.5");
  c.payeeFirst = "Bend \"Paper\" Co";
  c.payeeSecond = "";
  EXPECT_EQ(bankCsvRow({"123006800", "004417829931     ", "320"}, c),
            "\"123006800\",\"004417829931\",\"77\",\"03-05-2024\",\"-1234.50\",\"320\",\"Bend "
            "\"\"Paper\"\" Co\"");
  // A line break in a name would split the row: control characters are blanks, letters stay.
  c.payeeFirst = "Caf\xC3\xA9\r\nNord";
  c.payeeSecond = "Ltd\t";
  const std::string row = bankCsvRow({"123006800", "004417829931", "320"}, c);
  // The payee is the last field, so it starts at the last `,"`. CR and LF become blanks and the
  // trailing tab's blank is trimmed. The two names are joined by one blank. The non-ASCII letter
  // stays as it was, unlike in the fixed-width record.
  EXPECT_EQ(row.substr(row.rfind(",\"")), ",\"Caf\xC3\xA9  Nord Ltd\"");
}

// Each test gets a fresh folder made by mkdtemp under /tmp and removed whole at teardown, so
// directory counts start from an empty folder.
class BankFileOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/qevbankfile_XXXXXX";
    // mkdtemp fills in the X's of `pattern` in place and returns that buffer; the path copies it
    // before the buffer goes out of scope.
    dir = mkdtemp(pattern);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  // Binary mode keeps the CR LF pairs exactly as written, which several expectations compare byte
  // for byte.
  std::string read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::filesystem::path dir;
};

// Two Append outputs add their lines after each other, each ending in CR LF. A Replace output with
// no lines leaves an empty file. The folder then holds only the target, so no temporary file
// outlives a commit.
TEST_F(BankFileOutputTest, AppendsOrReplacesWithCrLfAndLeavesNoTemporaryFile) {
  auto target = dir / "BANK031524.TXT";
  BankFileOutput first(target, BankFileOutput::Mode::Append);
  first.addLine("one");
  ASSERT_TRUE(first.commit()) << first.error();
  BankFileOutput second(target, BankFileOutput::Mode::Append);
  second.addLine("two");
  ASSERT_TRUE(second.commit());
  EXPECT_EQ(read(target), "one\r\ntwo\r\n");
  BankFileOutput replace(target, BankFileOutput::Mode::Replace);
  ASSERT_TRUE(replace.commit());
  EXPECT_EQ(read(target), "");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
}

TEST_F(BankFileOutputTest, AFailureLeavesNothingBehind) {
  // The rename cannot replace a folder: the write fails after the lines were written.
  auto target = dir / "BANK.TXT";
  // A folder at the target's name makes the final rename fail only after the new content was fully
  // written elsewhere.
  std::filesystem::create_directory(target);
  std::ofstream(target / "kept") << "x";
  BankFileOutput out(target, BankFileOutput::Mode::Replace);
  out.addLine("new");
  EXPECT_FALSE(out.commit());
  EXPECT_FALSE(out.error().empty());
  // The folder's own content is untouched, and the single folder entry shows that the failed
  // commit removed what it had written.
  EXPECT_TRUE(std::filesystem::exists(target / "kept"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);  // no temporary file

  // A missing parent folder makes even Append fail; commit does not create folders.
  BankFileOutput nowhere(dir / "missing" / "BANK.TXT", BankFileOutput::Mode::Append);
  EXPECT_FALSE(nowhere.commit());
}

// A replaced file gets 0644 rather than keeping its old 0777. A read-only 0444 file is refused by
// both modes with the errno text, and its content, mode and folder stay as they were.
TEST_F(BankFileOutputTest, AReadOnlyFileIsRefusedAndAReplacedOneGetsANewFilesMode) {
  auto target = dir / "BANK.CSV";
  std::ofstream(target) << "kept\r\n";
  ::chmod(target.c_str(), 0777);
  BankFileOutput replace(target, BankFileOutput::Mode::Replace);
  replace.addLine("new");
  ASSERT_TRUE(replace.commit()) << replace.error();
  EXPECT_EQ(std::filesystem::status(target).permissions(), std::filesystem::perms(0644));

  // Mode 444 is read-only for every user, root included: neither mode may replace it.
  ::chmod(target.c_str(), 0444);
  for (auto mode : {BankFileOutput::Mode::Replace, BankFileOutput::Mode::Append}) {
    BankFileOutput out(target, mode);
    out.addLine("more");
    EXPECT_FALSE(out.commit());
    EXPECT_EQ(out.error(), "Permission denied");
  }
  EXPECT_EQ(read(target), "new\r\n");
  EXPECT_EQ(std::filesystem::status(target).permissions(), std::filesystem::perms(0444));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
}

// A bank file name that is a link (to the folder the bank's upload program reads) keeps
// delivering there: the link's target is written, the link stays.
TEST_F(BankFileOutputTest, ALinkedFileIsWrittenAtItsTargetAndStaysALink) {
  // `target` in `dir` is a symbolic link to the file inside `upload`; the cases check that commit
  // writes through it.
  std::filesystem::create_directories(dir / "upload");
  const auto uploaded = dir / "upload" / "BANK.TXT", target = dir / "BANK.TXT";
  std::ofstream(uploaded, std::ios::binary) << "one\r\n";
  std::filesystem::create_symlink(uploaded, target);
  struct Case {
    BankFileOutput::Mode mode;
    const char* uploadedAfter;
  };
  // Append turns "one" into "one" and "two"; Replace then leaves only "two". The loop runs in
  // order on the same link, so the second case sees what the first one left.
  for (const Case& c : {Case{BankFileOutput::Mode::Append, "one\r\ntwo\r\n"},
                        Case{BankFileOutput::Mode::Replace, "two\r\n"}}) {
    BankFileOutput out(target, c.mode);
    out.addLine("two");
    ASSERT_TRUE(out.commit()) << out.error();
    out.done();
    // symlink_status does not follow the link, so this checks that the name in `dir` is still a
    // link and was not replaced by a plain file.
    EXPECT_TRUE(std::filesystem::is_symlink(std::filesystem::symlink_status(target)));
    EXPECT_EQ(read(uploaded), c.uploadedAfter);
  }
  // Only the bank file remains in the link's target folder, so nothing the commits wrote is left
  // there.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "upload"), {}), 1);
}

// Shared with the observer callback because the hook is a plain function. Only rename and
// folder-sync steps are recorded, so their order can be compared.
std::vector<std::string> fileSteps;
void recordStep(rt::FileStep step, const std::filesystem::path& path) {
  if (step == rt::FileStep::Renamed) fileSteps.push_back("renamed " + path.string());
  if (step == rt::FileStep::FolderSynced) fileSteps.push_back("synced " + path.string());
}

// After the rename, the folder holding the new name is flushed. A rename is durable only once its
// folder is synced, so the "synced" step must come after "renamed" and name the folder.
TEST_F(BankFileOutputTest, TheFolderIsFlushedAfterTheRename) {
  fileSteps.clear();
  rt::setFileStepObserver(recordStep);
  BankFileOutput out(dir / "BANK.TXT", BankFileOutput::Mode::Append);
  out.addLine("one");
  EXPECT_TRUE(out.commit());
  // The observer is a process-wide hook; clearing it keeps later tests from recording into
  // `fileSteps`.
  rt::setFileStepObserver(nullptr);
  EXPECT_EQ(fileSteps, (std::vector<std::string>{"renamed " + (dir / "BANK.TXT").string(),
                                                 "synced " + dir.string()}));
}

// The step at which the forked child kills itself; it is set only inside the child.
rt::FileStep killAt;
// SIGKILL cannot be caught, so no destructor or cleanup runs, exactly as when a run is killed from
// outside.
void killHere(rt::FileStep step, const std::filesystem::path&) {
  if (step == killAt) ::raise(SIGKILL);
}

TEST_F(BankFileOutputTest, ARunKilledAtAnyStepLeavesTheFileWholeAndTheNextRunTidies) {
  struct Case {
    rt::FileStep step;
    const char* afterKill;  // the file as the killed run leaves it
  };
  // A kill before the rename leaves the old content, and a kill just after it leaves the new
  // content. The file is never seen half-written.
  const Case cases[] = {{rt::FileStep::TempCreated, "one\r\n"},
                        {rt::FileStep::TempComplete, "one\r\n"},
                        {rt::FileStep::Renamed, "one\r\ntwo\r\n"}};
  for (const Case& c : cases) {
    const auto target = dir / "BANK031524.TXT";
    std::ofstream(target, std::ios::binary | std::ios::trunc) << "one\r\n";
    // Forking lets the kill end only the child, while the parent inspects what the child left.
    const pid_t child = ::fork();
    if (child == 0) {
      killAt = c.step;
      rt::setFileStepObserver(killHere);
      BankFileOutput out(target, BankFileOutput::Mode::Append);
      out.addLine("two");
      out.commit();
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The child must die by the signal; a normal exit would mean the observer never reached
    // `c.step`.
    ASSERT_TRUE(WIFSIGNALED(status)) << static_cast<int>(c.step);
    EXPECT_EQ(read(target), c.afterKill);

    // A following run appends to whatever the killed run left. The folder count of one shows that
    // this run also removed the killed run's leftovers.
    BankFileOutput next(target, BankFileOutput::Mode::Append);
    next.addLine("three");
    ASSERT_TRUE(next.commit()) << next.error();
    EXPECT_EQ(read(target), std::string(c.afterKill) + "three\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1)
        << static_cast<int>(c.step);
  }
}

// The start of a record name of a run that has ended: "<prefix><owner>-".
std::string endedRunsRecordPrefix() {
  // The prefix is computed in a child process, so it belongs to a run that has already ended by
  // the time the test plants a record under it; a pipe carries the text back.
  int told[2];
  // If the pipe cannot be made, the prefix is empty.
  if (::pipe(told) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    const std::string prefix = rt::ownedTempPrefix(".qev-bankrun-");
    (void)!::write(told[1], prefix.data(), prefix.size());
    ::_exit(0);
  }
  ::close(told[1]);
  std::string prefix;
  char buffer[256];
  // The read loop stops at end of file. That comes only after the child's write end closes on
  // exit, and only because the parent closed its own write end first.
  for (ssize_t n; (n = ::read(told[0], buffer, sizeof buffer)) > 0;) prefix.append(buffer, n);
  ::close(told[0]);
  ::waitpid(child, nullptr, 0);
  return prefix;
}

// What a colleague may leave in the folder at the names a bank file run writes or reads back: the
// run stops at once, says which file and why, and the bank file stays as it was; nothing reaches
// the folder a link leads to.
TEST_F(BankFileOutputTest, AnotherUsersLinkOrAnUntrustedRecordStopsTheRunAndWritesNothing) {
  // Planting entries as another OS user needs root. The folder is shared only then, and cases that
  // need another user are skipped otherwise.
  const bool asRoot = qev_testing::canActAsOtherUsers();
  if (asRoot) qev_testing::shareWithOffice(dir);
  qev_testing::TempFolder home("qevhome");
  // The profile in a separate home stands for a file a planted link could lead to. It must still
  // read "mine" and be alone in its folder after every case.
  const auto profile = home.path() / ".profile";
  std::ofstream(profile) << "mine\n";
  const auto target = dir / "BANK053124.TXT";
  // This is the record name a killed run of this bank file would have left: the ended child's
  // prefix followed by the bank file's name.
  const auto record = dir / (endedRunsRecordPrefix() + target.filename().string());
  const auto settings = dir / "QUINDLE.INI";
  struct Case {
    const char* what;
    bool otherUser;  // needs another OS user (root)
    std::function<bool()> plant;
    std::filesystem::path refused;
    const char* why;
  };
  // Each case plants one entry, names the path that must be refused, and gives the reason expected
  // in the error's first sentence.
  const Case cases[] = {
      {"another user's link at the bank file's name", true,
       [&] { return qev_testing::colleaguesLink(profile, target); }, target,
       "is a symbolic link made by another user"},
      {"a pipe as a killed run's record", false,
       [&] { return ::mkfifo(record.c_str(), 0600) == 0; }, record, "is not a plain file"},
      {"a link to an endless device as a killed run's record", false,
       [&] { return ::symlink("/dev/zero", record.c_str()) == 0; }, record,
       "is a symbolic link, not a plain file"},
      {"another user's file as a killed run's record", true,
       [&] {
         return qev_testing::asColleague(
             [&] { return static_cast<bool>(std::ofstream(record) << "10\ntwo\r\n"); });
       },
       record, "belongs to another user"},
      {"a colleague's second name of this user's own file as a killed run's record", true,
       [&] {
         std::ofstream(settings) << "10\ntwo\r\n";
         ::chmod(settings.c_str(), 0664);
         return qev_testing::asColleague(
             [&] { return ::link(settings.c_str(), record.c_str()) == 0; });
       },
       record, "has more than one name (a hard link)"},
      {"this user's settings file moved to a killed run's record name by a colleague, who wrote a "
       "size and lines into it",
       true,
       [&] {
         std::ofstream(settings) << "[BANK]\n";
         ::chmod(settings.c_str(), 0664);
         return qev_testing::asColleague([&] {
           return ::rename(settings.c_str(), record.c_str()) == 0 &&
                  static_cast<bool>(std::ofstream(record) << "10\ntwo\r\n");
         });
       },
       record, "is not a record of a bank file run (its mode is 0664, not 0600)"},
      {"a file of this user's at a record name that does not repeat the name", false,
       [&] {
         std::ofstream(record) << "0123456789abcdef\nBANK053124.TXT\n10\ntwo\r\n";
         return ::chmod(record.c_str(), 0600) == 0;
       },
       record, "is not a record of a bank file run (its content does not repeat its name)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.otherUser && !asRoot) continue;
    // For record cases the bank file exists with "one", so the test can confirm that the refused
    // run left it unchanged.
    if (c.refused == record) std::ofstream(target, std::ios::binary) << "one\r\n";
    ASSERT_TRUE(c.plant());
    BankFileOutput out(target, BankFileOutput::Mode::Append);
    out.addLine("two");
    out.recordUntilDone();
    EXPECT_FALSE(out.commit());
    // The error's first sentence, up to the first ". ", must be the refused path, a blank, then
    // the reason.
    EXPECT_EQ(out.error().substr(0, out.error().find(". ")), c.refused.string() + " " + c.why);
    // A leftover record says what to do about it.
    if (c.refused == record) {
      EXPECT_NE(out.error().find("check that \"" + target.filename().string() +
                                 "\" holds that run's checks once, have the file removed"),
                std::string::npos)
          << out.error();
    }
    EXPECT_EQ(read(profile), "mine\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home.path()), {}), 1);
    if (c.refused == record) {
      EXPECT_EQ(read(target), "one\r\n");
    }
    // Both names are removed, so each case starts with neither the bank file nor a record present.
    std::filesystem::remove(target);
    std::filesystem::remove(record);
  }
}

// A colleague's file at a record name that she may not even open stops her run as every other
// entry there does: by the entry, why and whose it is.
TEST_F(BankFileOutputTest, AnEntryAtARecordNameIsNamedWithItsOwner) {
  if (!qev_testing::canActAsOtherUsers()) GTEST_SKIP() << "acting as another OS user needs root";
  qev_testing::shareWithOffice(dir);
  const auto target = dir / "BANK053124.TXT";
  const auto record = dir / (endedRunsRecordPrefix() + target.filename().string());
  // The colleague's record has mode 0600, so the owner user running the bank file cannot even open
  // it.
  ASSERT_TRUE(qev_testing::asColleague([&] {
    std::ofstream(record) << "10\ntwo\r\n";
    return ::chmod(record.c_str(), 0600) == 0;
  }));
  const std::string error = qev_testing::asUser(qev_testing::kOwnerUser, [&] {
    std::ofstream(target, std::ios::binary) << "one\r\n";
    BankFileOutput out(target, BankFileOutput::Mode::Append);
    out.addLine("two");
    out.recordUntilDone();
    return out.commit() ? std::string("appended") : out.error();
  });
  // The error must name the record and the read failure, and its advice must name the record's
  // owner among those who may remove it.
  EXPECT_EQ(error.substr(0, error.find(". ")),
            record.string() + " cannot be read: Permission denied");
  EXPECT_NE(error.find("have the file removed (by its owner, nobody, or an administrator)"),
            std::string::npos)
      << error;
  EXPECT_EQ(read(target), "one\r\n");
}

TEST(BankFileName, PlainNamesOnlyAndNeverTheSystemsOwnFiles) {
  // Accepted names include ones that only start like the program's files. Refused names are empty
  // or blank ones, paths with separators or "..", a drive prefix, names matching the program's own
  // files, and a reserved prefix.
  for (const char* ok : {"BANK", "BANKFILE.CSV", "checks 2024.txt", "qevdata", "QEVDATA2024.CSV",
                         "qevdata.sqlite.csv", "qevdata.sqlite-wal.txt"})
    EXPECT_TRUE(isAcceptableBankFileName(ok)) << ok;
  for (const char* bad :
       {"", "   ", "../BANK", "a/b", "a\\b", "..", "qevdata.sqlite", "QEVDATA.SQLITE-wal",
        "qevdata.sqlite-mj05C3A1F2B", "zorpel.INI", "run.lock", "C:BANK", ".qev-reserved-1-BANK"})
    EXPECT_FALSE(isAcceptableBankFileName(bad)) << bad;
  // The text file written is the name, the date and ".TXT": no name makes one of the program's
  // files of it, and what no file name may hold is refused all the same.
  for (const char* ok : {"qevdata.sqlite", "QEVDATA.SQLITE-wal", "zorpel.INI", "run"})
    EXPECT_TRUE(isAcceptableBankFileName(ok, "033124.TXT")) << ok;
  for (const char* bad : {"../BANK", ".qev-reserved-1-BANK", ""})
    EXPECT_FALSE(isAcceptableBankFileName(bad, "033124.TXT")) << bad;
}

}  // namespace
}  // namespace quindle
