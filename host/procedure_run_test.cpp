// A run from the command line ends only when every window a procedure started on a thread of its
// own has ended: the thread is joined before the libraries are unloaded, and a window left
// waiting fails the run instead of outliving it. An update form is not run alone.
#include "host/procedure_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "host/commands.h"
#include "runtime/core/date_time.h"
#include "runtime/core/paths.h"
#include "runtime/core/threads.h"
#include "runtime/data/database.h"

namespace host {
namespace {

namespace fs = std::filesystem;

TEST(ProcedureRun, AWindowStartedOnItsOwnThreadIsJoinedBeforeTheRunEnds) {
  const fs::path folder =
      fs::temp_directory_path() / ("qev-procedure-run-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  HostOptions seed;
  seed.command = "seed";
  seed.arguments = {folder.string()};
  seed.customers = 5;
  std::ostringstream seeded;
  ASSERT_EQ(runCommand(seed, seeded), 0) << seeded.str();

  const std::string window = "window \"A/R Email Statements\"\n";
  const std::string browse = "window \"Browse A/R Statement Email History\"\n";
  struct Case {
    const char* name;
    std::string script;
    bool fails;
  };
  const Case cases[] = {
      {"browse closed", window + "press \"&Email Log\"\n" + browse + "close\n" + window + "close\n",
       false},
      // The browse still waits when the e-mail window has closed: the run fails, nothing outlives
      // it.
      {"browse left open", window + "press \"&Email Log\"\n" + window + "close\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path script = folder / "email.txt";
    std::ofstream(script, std::ios::binary | std::ios::trunc) << c.script;
    HostOptions o;
    o.command = "run";
    o.dataFolder = folder.string();
    o.today = rt::makeDate(6, 28, 2024);
    o.arguments = {"ZORPEL", "CriteriaForEmailStatement"};
    o.script = script.string();
    std::ostringstream out;
    std::string error;
    try {
      runCommand(o, out);
    } catch (const std::exception& e) {
      error = e.what();
    }
    EXPECT_EQ(!error.empty(), c.fails) << error;
    EXPECT_EQ(rt::unjoinedThreads(), 0u);
  }
  rt::Database::closeThreadConnection();
  rt::Paths::reset();
  fs::remove_all(folder);
}

TEST(ProcedureRun, AnUpdateFormIsRefusedWithTheWayItIsReached) {
  // A form has its record and mode only from the window that calls it: run alone it could take
  // typing it cannot save.
  LibraryLoader loader(programFolder());
  const std::pair<const char*, const char*> forms[] = {
      {"MOSKARD", "UpdateIN03LocationFile"},
      {"ZORPEL", "UpdateAR19CollectLetter"},
      {"QUINDLE", "UpdateBankAccountsinQuindle"},
      {"QUINDLE", "UpdateBankAccountsinQuindleForZK"},
  };
  for (const auto& [library, form] : forms) {
    SCOPED_TRACE(form);
    std::string error;
    try {
      runProcedure(loader, library, form, nullptr);
    } catch (const std::runtime_error& e) {
      error = e.what();
    }
    EXPECT_NE(error.find("run the window that opens it"), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace host
