// Every entry point of a library answers its caller and lets nothing thrown past it: a
// procedure's entry answers the procedure's own outcome; any other entry tells a failure that
// escaped it and answers its failure value.
#include "common/exported_call.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "common/mail_launcher.h"
#include "runtime/core/message_box.h"
#include "runtime/data/read_result.h"
#include "runtime/mail/mail_client.h"
#include "testing/recording_message_boxes.h"

// The launcher exactly as the libraries export it.
QEV_EXPORT_MAIL_LAUNCHER(TESTMAILLAUNCHER)

namespace {

// Each procedure below produces one outcome that callForHost must map: done, not run, failed told
// or untold, a ReadFailed thrown told or untold, a standard exception, and a thrown int.
cmn::WorkOutcome doesItsWork() {
  return cmn::WorkOutcome::done();
}
cmn::WorkOutcome closedBeforeItRan() {
  return cmn::WorkOutcome::notRun();
}
cmn::WorkOutcome commitFailedTold() {
  return cmn::WorkOutcome::failed("the reconciliation was not saved", true);
}
cmn::WorkOutcome failedUntold() {
  return cmn::WorkOutcome::failed("the PDF file X.PDF could not be written", false);
}
cmn::WorkOutcome readFailedTold() {
  // callForHost's text for this is "AR19COLLECTLETTER could not be read: damaged (SQLite code
  // 11)": the file name, then the reason.
  throw rt::ReadFailed(90, "damaged (SQLite code 11)", true, "AR19COLLECTLETTER");
}
cmn::WorkOutcome readFailedUntold() {
  throw rt::ReadFailed(90, "damaged (SQLite code 11)", false, "AR19COLLECTLETTER");
}
cmn::WorkOutcome threwOtherFailure() {
  throw std::runtime_error("the script expected window X");
}
cmn::WorkOutcome threwSomething() {
  throw 42;
}

// Installs a recording message box service for its lifetime and removes it afterwards, so each
// case counts only its own boxes.
class Boxes {
 public:
  Boxes() { rt::setMessageBoxService(boxes_); }
  ~Boxes() { rt::setMessageBoxService(nullptr); }
  std::vector<rt::MessageRequest> shown() const { return boxes_->requests(); }

 private:
  std::shared_ptr<rt::RecordingMessageBoxes> boxes_ = std::make_shared<rt::RecordingMessageBoxes>();
};

// Each row's done, told and ran match the QevOutcome fields. An untold read failure comes back
// with told 1 and exactly one "Record Retrieval Error" box, because it is told during the call. A
// not-run procedure counts as done with ran 0.
TEST(ExportedCall, AnswersTheProceduresOwnOutcome) {
  struct Case {
    const char* name;
    cmn::WorkOutcome (*procedure)();
    int done, told, ran;
    const char* why;
    const char* boxTitle;  // shown here; null: none
  } cases[] = {
      {"done", doesItsWork, 1, 0, 1, nullptr, nullptr},
      {"closed before it ran", closedBeforeItRan, 1, 0, 0, nullptr, nullptr},
      {"failure told", commitFailedTold, 0, 1, 0, "the reconciliation was not saved", nullptr},
      {"failure for the caller to tell", failedUntold, 0, 0, 0,
       "the PDF file X.PDF could not be written", nullptr},
      {"read failure told by its file manager", readFailedTold, 0, 1, 0,
       "AR19COLLECTLETTER could not be read: damaged (SQLite code 11)", nullptr},
      {"read failure no one told", readFailedUntold, 0, 1, 0,
       "AR19COLLECTLETTER could not be read: damaged (SQLite code 11)", "Record Retrieval Error"},
      {"other failure", threwOtherFailure, 0, 0, 0, "the script expected window X", nullptr},
      {"unknown failure", threwSomething, 0, 0, 0,
       "the procedure ended with a failure of unknown kind", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Boxes boxes;
    const QevOutcome out = cmn::callForHost(c.procedure);
    EXPECT_EQ(out.done, c.done);
    EXPECT_EQ(out.told, c.told);
    EXPECT_EQ(out.ran, c.ran);
    EXPECT_EQ(out.why ? std::string(out.why) : "<none>", c.why ? c.why : "<none>");
    ASSERT_EQ(boxes.shown().size(), c.boxTitle ? 1u : 0u);
    if (c.boxTitle) {
      EXPECT_EQ(boxes.shown()[0].title, c.boxTitle);
    }
  }
}

// Covers three cases. An untold failure is boxed with the "This step could not be completed: "
// prefix and answers false. A ReadFailed already told is not boxed again, and the value form
// answers its failure value, 0. An entry that throws nothing passes its own value through with no
// box.
TEST(ExportedCall, AnEntryThatThrowsTellsItAndAnswersItsFailureValue) {
  {
    Boxes boxes;
    EXPECT_FALSE(cmn::guardEntry([] { throw std::runtime_error("the kit settings are damaged"); }));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text,
              "This step could not be completed: the kit settings are damaged");
  }
  {
    Boxes boxes;  // a read its file manager told is not told twice
    EXPECT_EQ(cmn::guardEntry<int32_t>(
                  0, []() -> int32_t { throw rt::ReadFailed(90, "damaged", true, "GLOBALS"); }),
              0);
    EXPECT_TRUE(boxes.shown().empty());
  }
  {
    Boxes boxes;
    // The value returned when nothing is thrown, 20240628 here, comes back unchanged rather than
    // the failure value 0.
    EXPECT_EQ(cmn::guardEntry<int32_t>(0, [] { return 20240628; }), 20240628);
    EXPECT_TRUE(cmn::guardEntry([] {}));
    EXPECT_TRUE(boxes.shown().empty());
  }
}

// A mail program whose every call throws, as a broken client library would.
class ThrowingMailClient : public rt::mail::MailClient {
 public:
  // Every override throws, so any call the launcher makes into the mail client fails.
  std::string defaultAddress() override { throw std::runtime_error("the mail program crashed"); }
  rt::mail::MailOutcome compose(const rt::mail::MailMessage&) override {
    throw std::runtime_error("the mail program crashed");
  }
  rt::mail::MailOutcome send(const rt::mail::MailMessage&) override {
    throw std::runtime_error("the mail program crashed");
  }
};

// QEV_TESTMAILLAUNCHER is defined by QEV_EXPORT_MAIL_LAUNCHER at the top, as a library would
// export it. The attachment is named with the process id so parallel runs do not share it.
TEST(ExportedCall, AMailProgramThatThrowsDoesNotCrossTheLaunchersCBoundary) {
  const std::filesystem::path attachment =
      std::filesystem::temp_directory_path() / ("qev-guard-" + std::to_string(::getpid()) + ".TXT");
  std::ofstream(attachment) << "0001 100.00\r\n";
  rt::mail::setMailClient(std::make_shared<ThrowingMailClient>());
  Boxes boxes;
  // handed starts at 1, so reading 0 afterwards shows that the launcher itself answered failure.
  unsigned char handed = 1;
  EXPECT_NO_THROW(handed = QEV_TESTMAILLAUNCHER("clerk@example.com", "Subject", "Body", nullptr,
                                                nullptr, attachment.c_str(), 0));
  // The client is cleared and the attachment removed before the checks, so a failing ASSERT does
  // not leave them behind.
  rt::mail::setMailClient(nullptr);
  std::filesystem::remove(attachment);
  EXPECT_EQ(handed, 0);
  ASSERT_FALSE(boxes.shown().empty());
  // The mail program's exception text must reach the last box shown, so the user learns why the
  // mail was not handed over.
  EXPECT_NE(boxes.shown().back().text.find("the mail program crashed"), std::string::npos)
      << boxes.shown().back().text;
}

}  // namespace
