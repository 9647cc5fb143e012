#include "runtime/data/database.h"

#include <gtest/gtest.h>

#include <thread>

#include "testing/data_folder_test.h"

namespace rt {
namespace {

class DatabaseTest : public qev_testing::DataFolderTest {};

// The setting of the calling thread's connection, as SQLite reports it.
std::string pragma(const char* name) {
  Statement st(Database::connection(), std::string("PRAGMA ") + name);
  return st.step() ? std::string(st.columnText(0)) : "";
}

TEST_F(DatabaseTest, EveryConnectionCommitsToTheDiskBeforeItReturns) {
  // synchronous 2 = FULL: in WAL mode each commit syncs the log, so a power loss keeps it.
  EXPECT_EQ(pragma("synchronous"), "2");
  EXPECT_EQ(pragma("journal_mode"), "wal");
  std::string onThread;
  std::thread([&] {
    onThread = pragma("synchronous");
    Database::closeThreadConnection();
  }).join();
  EXPECT_EQ(onThread, "2");
  // A connection opened again after the folder changed sets it again.
  Database::setFolder(folder_);
  EXPECT_EQ(pragma("synchronous"), "2");
}

}  // namespace
}  // namespace rt
