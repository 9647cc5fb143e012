/*
 * Points the database at a fresh temporary folder for each test, removed afterwards.
 */
#include "testing/data_folder_test.h"

#include "runtime/data/database.h"

namespace qev_testing {

void DataFolderTest::SetUp() {
  temp_.emplace("qevdata");
  folder_ = temp_->string();
  rt::Database::setFolder(folder_);
}

void DataFolderTest::TearDown() {
  // Closed before its folder is removed.
  rt::Database::closeThreadConnection();
  temp_.reset();
}

}  // namespace qev_testing
