#pragma once
// A test fixture whose database lives in a new empty data folder, removed after the test.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "runtime/data/database.h"
#include "testing/temp_folder.h"

namespace qev_testing {

class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::string folder_;  // the data folder of this test

 private:
  std::optional<TempFolder> temp_;
};

}  // namespace qev_testing
