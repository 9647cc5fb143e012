#pragma once
// Test helpers of the data layer: a fresh data folder per test.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "runtime/data/database.h"

namespace rt::testing {

// Points the database at a new empty folder for the test and removes it afterwards.
class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/qevdata_XXXXXX";
    folder_ = mkdtemp(pattern);
    Database::setFolder(folder_);
  }
  void TearDown() override {
    Database::closeThreadConnection();
    std::filesystem::remove_all(folder_);
  }
  std::string folder_;
};

}  // namespace rt::testing
