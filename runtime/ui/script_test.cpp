// Scripted runs of a criteria window with every control type: what a user types, chooses and
// presses reaches the bound variables; a script that does not match the screen fails readably.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>

#include "runtime/core/date_time.h"
#include "runtime/report/preview_service.h"
#include "runtime/ui/accept_loop.h"
#include "runtime/ui/criteria_window_fixture.h"
#include "runtime/ui/script_message_boxes.h"
#include "testing/script_play.h"
#include "testing/temp_folder.h"

namespace rt::ui {
namespace {

using testing::CriteriaLocals;

// Runs the criteria procedure under a script; returns the script error text ("" when none).
std::string runScript(const std::string& script, CriteriaLocals& loc) {
  // The lambda captures loc by reference, so the bound variables the window fills during the run
  // are read back by the caller once playScript returns.
  return qev_testing::playScript(script, [&] { testing::runCriteriaWindow(loc); });
}

TEST(ScriptRun, TypedTextGoesThroughThePictureAndUnreadableTextIsRefused) {
  struct Case {
    const char* name;
    const char* script;
    rt::Value date;
    rt::Value amount;
  };
  // Traced from the first case: "1/5/26" comes back through the date picture as "01/05/2026" and
  // "1,234.5" as "1,234.50". Its answer step matches the Print question because that box contains
  // the date.
  const Case cases[] = {
      {"date and amount read",
       "window \"Demo Criteria\"\ntype ?LOC:StatementDate \"1/5/26\"\nexpect ?LOC:StatementDate "
       "\"01/05/2026\"\n"
       "type ?LOC:MinAmount \"1,234.5\"\nexpect ?LOC:MinAmount \"1,234.50\"\npress \"&Print\"\n"
       "answer \"01/05/2026\" \"Yes\"\n",
       rt::makeDate(1, 5, 2026), rt::Value(rt::Decimal::parse("1234.50").value())},
      // An impossible date stays on screen as typed, the variable keeps its value and the entry
      // keeps the focus, so the next typing goes to the date again; the user is told why.
      {"impossible date refused",
       "type ?LOC:StatementDate \"02/30/2026\"\n"
       "answer \"\\\"02/30/2026\\\" is not a date; type it like 12/31/2024.\" \"OK\"\n"
       "expect ?LOC:StatementDate \"02/30/2026\"\n"
       "type ?LOC:StatementDate \"02/28/2026\"\npress \"&Cancel\"\n",
       rt::makeDate(2, 28, 2026), 0},
      {"amount letters refused",
       "type ?LOC:MinAmount \"12x\"\nanswer \"\\\"12x\\\" is not a number.\" \"OK\"\n"
       "expect ?LOC:MinAmount \"12x\"\nclose\n",
       0, 0},
  };
  // A fresh CriteriaLocals per case keeps one script's typing from reaching the next case's
  // checks.
  for (const auto& c : cases) {
    CriteriaLocals loc;
    EXPECT_EQ(runScript(c.script, loc), "") << c.name;
    // rt::compare returning 0 means equal. The expected 0 is what a variable holds when no typed
    // text was accepted, as for both variables in the third case.
    EXPECT_EQ(rt::compare(loc.statementDate, c.date), 0)
        << c.name << ": " << loc.statementDate.toString();
    EXPECT_EQ(rt::compare(loc.minAmount, c.amount), 0)
        << c.name << ": " << loc.minAmount.toString();
  }
}

TEST(ScriptRun, RefusedTextKeepsTheFocusOnItsControl) {
  CriteriaLocals loc;
  // Print pressed after the refusal takes the text again and is refused again, told again: Print
  // does not run (its question would fail the script). Typing elsewhere the script refuses to do.
  EXPECT_EQ(runScript("type ?LOC:StatementDate \"99/99/2026\"\nanswer \"is not a date\" \"OK\"\n"
                      "press \"&Print\"\nanswer \"is not a date\" \"OK\"\n"
                      "expect ?LOC:StatementDate \"99/99/2026\"\npress \"&Cancel\"\n",
                      loc),
            "");
  // Both refusals leave the date variable at 0.
  EXPECT_EQ(rt::compare(loc.statementDate, 0), 0);
  // Two Rejected events: one for the typing and one for the Print press, which reads the refused
  // text again.
  EXPECT_EQ(std::count(loc.events.begin(), loc.events.end(), event::Rejected), 2);
  CriteriaLocals other;
  // Here the third step types into another entry while the refused text still holds the focus, so
  // the script fails there.
  auto error = runScript(
      "type ?LOC:StatementDate \"99/99/2026\"\nanswer \"is not a date\" \"OK\"\n"
      "type ?LOC:MinAmount \"5\"\n",
      other);
  // ":3:" is the line of the step that typed into ?LOC:MinAmount.
  EXPECT_NE(error.find(":3:"), std::string::npos) << error;
  EXPECT_NE(error.find("\"99/99/2026\" in ?LOC:StatementDate was refused"), std::string::npos)
      << error;
}

// A number typed into a spin box beyond its range is refused and told like unreadable text; the
// Cancel button cancels all the same, giving up the refused text.
TEST(ScriptRun, RefusedTextIsToldAndCancelStillCancels) {
  struct Case {
    const char* name;
    const char* script;
  };
  const Case cases[] = {
      {"copies beyond the spin's range",
       "tab \"Options\"\ntype ?LOC:Copies \"12\"\nanswer \"\\\"12\\\" is not between 1 and 9.\" "
       "\"OK\"\nexpect ?LOC:Copies \"12\"\npress \"&Cancel\"\n"},
      {"unreadable date",
       "type ?LOC:StatementDate \"99/99/2026\"\nanswer \"is not a date\" \"OK\"\n"
       "press \"&Cancel\"\n"},
  };
  for (const auto& c : cases) {
    CriteriaLocals loc;
    EXPECT_EQ(runScript(c.script, loc), "") << c.name;
    EXPECT_EQ(loc.response, response::RequestCancelled) << c.name;
    // "12" lies beyond the spin's range of 1 to 9, so the variable keeps 1, the value it holds
    // before the run.
    EXPECT_EQ(loc.copies, 1) << c.name;
    EXPECT_EQ(rt::compare(loc.statementDate, 0), 0) << c.name;
  }
}

TEST(ScriptRun, ChooseCheckTabAndOptionReachTheirVariables) {
  CriteriaLocals loc;
  EXPECT_EQ(runScript("window \"Demo Criteria\"\n"
                      "type ?LOC:StatementDate \"12/31/2025\"\n"
                      "choose ?LOC:Form \"C\"\n"
                      "tab \"Options\"\n"
                      "check \"&Include zero balances\" on\n"
                      "choose ?LOC:Order \"By Name\"\n"
                      "key ?LOC:Copies Up\n"
                      "key ?LOC:Copies Up\n"
                      "row ?LOC:Cycle 2\n"
                      "type ?LOC:Note \"first line\"\n"
                      "choose ?LOC:Zip \"20002\"\n"
                      "press \"&Print\"\n"
                      "answer \"12/31/2025\" \"Yes\"\n",
                      loc),
            "");
  // Two Up keys on the spin box take Copies from 1 to 3. Checking the box stores "1", "By Name"
  // stores "N", and row 2 of Cycle is "Weekly", as the expectations below spell out.
  EXPECT_EQ(loc.response, response::RequestCompleted);
  EXPECT_EQ(loc.form, "C");
  EXPECT_EQ(loc.includeZero, "1");
  EXPECT_EQ(loc.order, "N");
  EXPECT_EQ(loc.copies, 3);
  EXPECT_EQ(loc.cycle, "Weekly");
  EXPECT_EQ(loc.note, "first line");
  EXPECT_EQ(loc.zip, "20002");
}

TEST(ScriptRun, ControlsOnAHiddenTabCannotBeUsed) {
  CriteriaLocals loc;
  // Without a `tab "Options"` step the checkbox stays on a hidden tab, so the first step already
  // fails.
  auto error = runScript("check \"&Include zero balances\" on\n", loc);
  EXPECT_NE(error.find(":1:"), std::string::npos) << error;
  EXPECT_NE(error.find("is hidden"), std::string::npos) << error;
}

TEST(ScriptRun, MismatchedScriptsFailWithLineWindowAndWhatWasShown) {
  struct Case {
    const char* script;
    std::vector<std::string> fragments;
  };
  // The last case has no line fragment: the failure comes when the script runs out while the
  // window still waits for input.
  const Case cases[] = {
      {"window \"Statement Criteria\"\n",
       {":1:", "expected window \"Statement Criteria\"", "\"Demo Criteria\""}},
      {"type ?LOC:MinAmount \"5\"\nexpect ?LOC:MinAmount \"6.00\"\n",
       {":2:", "?LOC:MinAmount shows \"5.00\"", "Demo Criteria"}},
      {"type ?LOC:StatementDate \"1/1/26\"\npress \"&Print\"\nclose\n",
       {":3:", "unexpected message box \"Print statements dated 01/01/2026?\""}},
      {"type ?LOC:StatementDate \"1/1/26\"\npress \"&Print\"\nanswer \"Delete\" \"Yes\"\n",
       {":3:", "does not contain \"Delete\""}},
      {"choose ?LOC:Form \"Z\"\n", {":1:", "no item \"Z\"", "\"A\" \"B\" \"C\" \"D\""}},
      {"press \"&Nothing\"\n", {":1:", "has no control \"&Nothing\""}},
      {"type ?LOC:StatementDate \"1/1/26\"\n", {"the script ended while window \"Demo Criteria\""}},
  };
  for (const auto& c : cases) {
    CriteriaLocals loc;
    auto error = runScript(c.script, loc);
    for (const auto& f : c.fragments)
      EXPECT_NE(error.find(f), std::string::npos) << c.script << " -> " << error;
  }
}

// A sign-in window whose password entry is masked.
int runSignIn(std::string& password) {
  // A one-entry, one-button window built in place, so the masked entry is tested apart from the
  // criteria fixture.
  WindowDef d;
  d.title = "Sign In";
  ControlDef entry;
  entry.feq = 1;
  entry.use = "Password";
  entry.picture = "@s20";
  // The password flag masks the entry, so scripts see only asterisks.
  entry.flags.password = true;
  ControlDef ok;
  ok.feq = 2;
  ok.type = ControlType::Button;
  ok.text = "&OK";
  d.controls = {entry, ok};
  // The entry is bound to the caller's string, so the typed text reaches `password` when the
  // window accepts it.
  Window w(d, {{"Password", bindString(password)}});
  struct Manager : WindowManager {
    Window* win;
    Level Init() override {
      WindowManager::Init();
      Open(*win);
      // Ties the button with feq 2 to RequestCompleted, so pressing "&OK" ends Run.
      AddItem(2, response::RequestCompleted);
      return Level::Benign;
    }
  } m;
  m.win = &w;
  return m.Run();
}

TEST(ScriptRun, AMaskedEntryShowsAsterisksToScriptsAndNeverItsText) {
  struct Case {
    const char* script;
    const char* error;  // a fragment of the failure, or "" when the script plays through
  };
  // Seven asterisks stand for the seven characters typed. The second case's failure quotes the
  // expect step itself in masked form.
  const Case cases[] = {
      {"type ?Password \"hunter2\"\nexpect ?Password \"*******\"\npress \"&OK\"\n", ""},
      {"type ?Password \"hunter2\"\nexpect ?Password \"hunter2\"\n",
       ":2: `expect ?Password \"*******\"`: control ?Password shows \"*******\""},
      {"type ?Password \"hunter2\"\nexpect ?Password \"\"\n", "shows \"*******\""},
  };
  for (const Case& c : cases) {
    std::string password;
    auto runner = ScriptRunner::fromString(c.script);
    std::string error;
    {
      ScriptSession session(runner);
      try {
        runSignIn(password);
        // expectFinished raises a ScriptError when steps are left over, so a script that stops
        // early fails here.
        runner->expectFinished();
      } catch (const ScriptError& e) {
        error = e.what();
      }
    }
    if (*c.error == '\0') {
      EXPECT_EQ(error, "") << c.script;
      EXPECT_EQ(password, "hunter2");
    } else {
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    // In every case, passing or failing, the typed text never appears in the error.
    EXPECT_EQ(error.find("hunter2"), std::string::npos) << error;
  }
}

TEST(ScriptRun, NestedWindowStacksOnTheSameThreadAndReturns) {
  CriteriaLocals loc;
  // The nested dialog opens on the same thread. The `window` steps move the script's current
  // window into it and back before Cancel is pressed.
  EXPECT_EQ(runScript("press \"&Open Nested\"\n"
                      "window \"Nested Dialog\"\n"
                      "type ?Name \"Zed\"\n"
                      "press \"&OK\"\n"
                      "window \"Demo Criteria\"\n"
                      "press \"&Cancel\"\n",
                      loc),
            "");
  EXPECT_EQ(loc.nestedName, "Zed");
  EXPECT_EQ(loc.response, response::RequestCancelled);
  // Once both windows have closed, no window is active.
  EXPECT_EQ(activeWindow(), nullptr);
}

TEST(ScriptRun, NestedStepsWithoutWindowStepFailNamingBothWindows) {
  CriteriaLocals loc;
  // The type step still belongs to "Demo Criteria", the current window, while "Nested Dialog" is
  // the one waiting, so the error names both.
  auto error = runScript("press \"&Open Nested\"\ntype ?Name \"Zed\"\n", loc);
  EXPECT_NE(error.find("this step is for window \"Demo Criteria\", but window \"Nested Dialog\""),
            std::string::npos)
      << error;
}

TEST(ScriptRun, MessageBoxOnAStartedThreadIsAnsweredWhileTheCallerWaits) {
  // The first step answers the started thread's box while the criteria window waits its turn. The
  // `window` step then hands the rest to that window.
  auto runner = ScriptRunner::fromString(
      "answer \"from the started thread\" \"No\"\n"
      "window \"Demo Criteria\"\n"
      "press \"&Cancel\"\n");
  ScriptSession session(runner);
  std::atomic<int> answer{0};
  START([&] {
    answer = rt::message("A box from the started thread", "Started", rt::Icon::Question,
                         rt::Button::Yes | rt::Button::No);
  });
  CriteriaLocals loc;
  EXPECT_NO_THROW(testing::runCriteriaWindow(loc));
  // Started procedures are joined before expectFinished, so the started thread's step is counted
  // as played.
  EXPECT_NO_THROW(joinStartedProcedures());
  EXPECT_NO_THROW(runner->expectFinished());
  EXPECT_EQ(answer.load(), rt::Button::No);
}

TEST(ScriptRun, StartedWindowRunsOnItsOwnThreadBesideTheCaller) {
  auto runner = ScriptRunner::fromString(
      "window \"Nested Dialog\"\n"
      "type ?Name \"Threaded\"\n"
      "press \"&OK\"\n"
      "window \"Demo Criteria\"\n"
      "press \"&Cancel\"\n");
  ScriptSession session(runner);
  std::string name;
  // The thread id is atomic because the started thread writes it while this thread may read it.
  std::atomic<std::thread::id> startedOn{};
  START([&] {
    startedOn = std::this_thread::get_id();
    testing::runNestedDialog(name);
  });
  CriteriaLocals loc;
  EXPECT_NO_THROW(testing::runCriteriaWindow(loc));
  EXPECT_NO_THROW(joinStartedProcedures());
  EXPECT_NO_THROW(runner->expectFinished());
  EXPECT_EQ(name, "Threaded");
  // The nested dialog ran on the started thread, not on the thread of the criteria window.
  EXPECT_NE(startedOn.load(), loc.thread);
  EXPECT_EQ(loc.response, response::RequestCancelled);
}

}  // namespace
}  // namespace rt::ui

namespace rt::ui {
namespace {

TEST(ScriptRun, PreviewStepsAnswerTheHeadlessPreviewer) {
  struct Case {
    const char* script;
    bool print;
    bool pdf;
    const char* error;  // fragment of the failure, "" for none
  };
  const Case cases[] = {
      {"preview print\n", true, false, ""},
      {"preview pdf\n", false, true, ""},
      {"preview close\n", false, false, ""},
      {"answer \"x\" \"OK\"\n", false, false, "unexpected the previewer of \"Statements\""},
  };
  for (const auto& c : cases) {
    auto runner = ScriptRunner::fromString(c.script);
    ScriptSession session(runner);
    rt::report::PreviewRequest request;
    request.jobName = "Statements";
    request.offersPdf = true;
    std::string error;
    rt::report::PreviewAnswer answer;
    try {
      answer = rt::report::previewService()->show(request);
    } catch (const ScriptError& e) {
      error = e.what();
    }
    // When show throws, answer stays default-constructed, so the failing case expects neither
    // print nor pdf.
    EXPECT_EQ(answer.print, c.print) << c.script;
    EXPECT_EQ(answer.createPdf, c.pdf) << c.script;
    if (*c.error == 0)
      EXPECT_EQ(error, "") << c.script;
    else
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace rt::ui

namespace rt::ui {
namespace {

TEST(ScriptParse, StepsCommentsQuotesAndErrors) {
  auto steps = parseScript("# a comment\r\n\r\n  type ?A:B \"say \\\"hi\\\"\"\r\nCLOSE\n");
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0].line, 3);
  EXPECT_EQ(steps[0].verb, "type");
  EXPECT_EQ(steps[0].args[0].text, "?A:B");
  EXPECT_FALSE(steps[0].args[0].quoted);
  // Escaped quotes inside a quoted argument lose their backslashes, and the argument is marked
  // quoted.
  EXPECT_EQ(steps[0].args[1].text, "say \"hi\"");
  EXPECT_TRUE(steps[0].args[1].quoted);
  EXPECT_EQ(steps[1].verb, "close");

  struct Bad {
    const char* script;
    const char* fragment;
  };
  // "<string>" is the name a script from a string carries in its errors.
  const Bad bad[] = {
      {"press\n", "<string>:1: \"press\" takes 1 argument(s), found 0"},
      {"\nclick \"&OK\"\n", "<string>:2: unknown step \"click\""},
      {"type ?A \"open\n", "<string>:1: unterminated quote"},
      {"\"window\" x\n", "<string>:1: a step starts with its verb"},
  };
  for (const auto& b : bad) {
    try {
      parseScript(b.script);
      ADD_FAILURE() << b.script;
    } catch (const ScriptError& e) {
      EXPECT_NE(std::string(e.what()).find(b.fragment), std::string::npos) << e.what();
    }
  }
  EXPECT_THROW(loadScript("/nonexistent/script.txt"), ScriptError);
}

// A script file is read as a plain file up to a size: a FIFO is refused, never waited on, and a
// device or a huge file is refused, never read without end; the refusal names the file and why.
TEST(ScriptFileTest, OnlyAPlainFileOfAScriptsSizeIsRead) {
  qev_testing::TempFolder dir("qevscript");
  const std::filesystem::path fifo = dir.path() / "fifo.script", big = dir.path() / "big.script",
                              good = dir.path() / "good.script";
  // A FIFO would block a plain open until a writer appears, so it must be refused before it is
  // read.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::ofstream(big).close();
  // 17 MiB is just over the 16777216-byte (16 MiB) limit named in the expected message.
  std::filesystem::resize_file(big, 17 * 1024 * 1024);
  std::ofstream(good) << "window \"Main\"\n";
  const struct {
    std::string path, message;
  } cases[] = {
      {fifo.string(), "The script " + fifo.string() + " is not a plain file"},
      {"/dev/zero", "The script /dev/zero is not a plain file"},
      {big.string(), "The script " + big.string() + " is larger than 16777216 bytes"},
      {"/nonexistent/script.txt",
       "The script /nonexistent/script.txt cannot be read: No such file or directory"},
  };
  for (const auto& c : cases) {
    try {
      loadScript(c.path);
      ADD_FAILURE() << c.path;
    } catch (const ScriptError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
  // The good file holds one step, the window step.
  EXPECT_EQ(loadScript(good.string()).size(), 1u);
}

}  // namespace
}  // namespace rt::ui
