// The bank's fixed-width records, field by field, and the bank file written whole or not at all.
#include "quindle/bankfiles/bank_text_record.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "quindle/bankfiles/bank_csv_row.h"
#include "quindle/bankfiles/bank_file_output.h"
#include "quindle/bankfiles/bankfiles_test_support.h"

namespace quindle {
namespace {

using testing::money;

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

TEST(BankTextRecord, DetailFieldsSitAtTheirPositions) {
  auto line = bankDetailRecord("004417829931 ", check(1234, "1234.56", true));
  ASSERT_TRUE(line);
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
  const Case cases[] = {
      {"0", "         000"},     {"0.05", "         005"}, {"1234.56", "      123456"},
      {"9999999999.99", "999999999999"}, {"10000000000.00", std::nullopt}, {"-12.50", "       -1250"},
  };
  for (const Case& c : cases) EXPECT_EQ(bankAmountField(money(c.amount)), c.field) << c.amount;

  EXPECT_EQ(bankAccountField("12345"), "       12345");
  EXPECT_EQ(bankAccountField("1234567890123"), std::nullopt);  // never cut: the bank would get another account
  EXPECT_FALSE(bankDetailRecord("1234567890123", check(1, "1.00")));

  auto total = bankTotalRecord("12345", 3, money("300.10"));
  ASSERT_TRUE(total);
  EXPECT_EQ(total->size(), kBankRecordLength);
  EXPECT_EQ(total->substr(0, 36), "02       12345         3       30010");
  EXPECT_EQ(total->substr(36), std::string(109, ' '));
}

TEST(BankCsvRow, FieldsAreQuotedTrimmedAndDated) {
  IssuedCheck c = check(77, "-1234.5");
  c.payeeFirst = "Bend \"Paper\" Co";
  c.payeeSecond = "";
  EXPECT_EQ(bankCsvRow({"123006800", "004417829931     ", "320"}, c),
            "\"123006800\",\"004417829931\",\"77\",\"03-05-2024\",\"-1234.50\",\"320\",\"Bend \"\"Paper\"\" Co\"");
}

class BankFileOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/qevbankfile_XXXXXX";
    dir = mkdtemp(pattern);
  }
  void TearDown() override {
    std::filesystem::remove_all(dir);
  }
  std::string read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::filesystem::path dir;
};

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
  std::filesystem::create_directory(target);
  std::ofstream(target / "kept") << "x";
  BankFileOutput out(target, BankFileOutput::Mode::Replace);
  out.addLine("new");
  EXPECT_FALSE(out.commit());
  EXPECT_FALSE(out.error().empty());
  EXPECT_TRUE(std::filesystem::exists(target / "kept"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);  // no temporary file

  BankFileOutput nowhere(dir / "missing" / "BANK.TXT", BankFileOutput::Mode::Append);
  EXPECT_FALSE(nowhere.commit());
}

TEST(BankFileName, PlainNamesOnlyAndNeverTheSystemsOwnFiles) {
  for (const char* ok : {"BANK", "BANKFILE.CSV", "checks 2024.txt"}) EXPECT_TRUE(isAcceptableBankFileName(ok)) << ok;
  for (const char* bad : {"", "   ", "../BANK", "a/b", "a\\b", "..", "qevdata.sqlite", "QEVDATA.SQLITE-wal",
                          "zorpel.INI", "run.lock", "C:BANK"})
    EXPECT_FALSE(isAcceptableBankFileName(bad)) << bad;
}

}  // namespace
}  // namespace quindle
