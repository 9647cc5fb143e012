/*
 * Exercises file objects in memory and against a throwaway database folder. The tests check name
 * lookup and registration, per-thread record buffers, a relation that refuses a delete, and that
 * every full layout becomes a working table.
 */
#include "globaldata/file_object.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>

#include "globaldata/ar_records.h"
#include "globaldata/dictionary.h"
#include "globaldata/library_calls.h"
#include "runtime/data/database.h"
#include "runtime/data/dictionary.h"

namespace {

TEST(FileObjects, EveryDeclaredFileHasOneRegisteredObject) {
  glo::GLOBAL_INIT(nullptr, nullptr);
  for (const auto& schema : glo::allFileSchemas()) {
    SCOPED_TRACE(schema.name);
    glo::FileObject* file = glo::fileObject(schema.name);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->name(), schema.name);
    EXPECT_EQ(rt::Dictionary::global().file(schema.name), file);
  }
  // A lowercase name resolves to the typed object itself, not to a generic one.
  EXPECT_EQ(glo::fileObject("ar02customer"), &glo::AR02CUSTOMER);
  EXPECT_EQ(glo::fileObject("NOSUCHFILE"), nullptr);
  EXPECT_FALSE(rt::Dictionary::global().childrenOf("AR02CUSTOMER").empty());
}

TEST(FileObjects, RecordBuffersArePerThread) {
  glo::AR02CUSTOMER.clear();
  glo::AR02CUSTOMER.CustCode = "MAIN";
  std::string seen;
  std::thread other([&] {
    seen = glo::AR02CUSTOMER.CustCode.clipped();
    glo::AR02CUSTOMER.CustCode = "OTHER";
  });
  other.join();
  // The other thread started from an empty buffer, and its write never reached this thread's
  // buffer.
  EXPECT_EQ(seen, "");
  EXPECT_EQ(glo::AR02CUSTOMER.CustCode.clipped(), "MAIN");
}

class FileObjectsOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps concurrent test processes apart; remove_all clears leftovers of an
    // earlier run.
    folder_ = std::filesystem::temp_directory_path() / ("glo_files_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    rt::Database::setFolder(folder_.string());
    glo::GLOBAL_INIT(nullptr, nullptr);
  }
  void TearDown() override {
    // Closes this thread's connection before its folder is deleted.
    rt::Database::closeThreadConnection();
    std::filesystem::remove_all(folder_);
  }
  std::filesystem::path folder_;
};

TEST_F(FileObjectsOnDisk, CustomerWithOpenItemsCannotBeDeleted) {
  auto& cus = glo::AR02CUSTOMER;
  auto& oi = glo::AR07OPENITEM;
  ASSERT_EQ(cus.Relate.Open(), 0);
  cus.clear();
  cus.CustCode = "C1";
  cus.CustName = "First Customer";
  cus.TotalDue = rt::Decimal::fromUnits(12345, 2);
  ASSERT_EQ(cus.Access.Insert(), 0);
  oi.clear();
  oi.CustCode = "C1";
  oi.Invoice = "1001";
  oi.Type = "1";
  oi.Amount = rt::Decimal::fromUnits(12345, 2);
  ASSERT_EQ(oi.Access.Insert(), 0);

  cus.clear();
  cus.CustCode = "C1";
  ASSERT_TRUE(cus.Access.TryFetch("UKCustCode").found());
  EXPECT_EQ(cus.CustName.clipped(), "First Customer");
  EXPECT_EQ(cus.TotalDue.get(), rt::Decimal::fromUnits(12345, 2));
  // The open item for C1 blocks the delete; the fetch below confirms the customer is still there.
  EXPECT_NE(cus.Relate.Delete(true), 0) << "the open item must keep its customer";

  cus.clear();
  cus.CustCode = "C1";
  EXPECT_TRUE(cus.Access.TryFetch("UKCustCode").found()) << "the refused delete left the customer";
  cus.Relate.Close();
}

// Every declared layout must become a working table: columns, keys and indexes included.
TEST_F(FileObjectsOnDisk, EveryFullFileOpensAndStoresARecord) {
  for (const auto& schema : glo::allFileSchemas()) {
    if (schema.namesOnly) continue;
    SCOPED_TRACE(schema.name);
    glo::FileObject* file = glo::fileObject(schema.name);
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(file->Access.Open(), 0) << file->Access.Error();
    file->clear();
    EXPECT_EQ(file->Access.Insert(), 0) << file->Access.Error();
    // Each table starts empty in the fresh folder, so after one insert the count is exactly 1.
    EXPECT_EQ(file->Access.Records(), 1);
    file->Access.Close();
  }
}

}  // namespace
