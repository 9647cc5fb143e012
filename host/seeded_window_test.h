#pragma once
// The fixture of the host's window tests: a demo company seeded in a temporary data folder of its
// own, the session opened on it as of 2024-06-28, and all of it removed after the test.
// Thread-safety: the test's thread only.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <utility>

#include "host/commands.h"
#include "host/session.h"
#include "runtime/core/paths.h"
#include "runtime/data/database.h"
#include "runtime/gui/gui_test_support.h"

namespace host {

class SeededWindowTest : public ::testing::Test {
 protected:
  // `stem` names the folder, so that leftovers of a failed run say which test left them.
  explicit SeededWindowTest(std::string stem) : stem_(std::move(stem)) {}

  void SetUp() override {
    rt::gui::testing::testApp();
    folder = std::filesystem::temp_directory_path() / (stem_ + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    HostOptions seed;
    seed.command = "seed";
    seed.arguments = {folder.string()};
    seed.today = parseIsoDate("2024-06-28");
    std::ostringstream out;
    ASSERT_EQ(runCommand(seed, out), 0) << out.str();
    HostOptions o;
    o.dataFolder = folder.string();
    o.today = parseIsoDate("2024-06-28");
    applySession(o);
  }
  void TearDown() override {
    rt::Database::closeThreadConnection();
    rt::Paths::reset();
    std::filesystem::remove_all(folder);
  }

  std::filesystem::path folder;

 private:
  std::string stem_;
};

}  // namespace host
