// An exported procedure answers whether it did its work, and nothing it throws leaves its library.
#include "common/exported_call.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "runtime/core/failure_watch.h"
#include "runtime/core/message_box.h"
#include "runtime/data/read_result.h"
#include "testing/recording_message_boxes.h"

namespace {

void doesItsWork() {}
void toldAFailureAndWentOn() {
  rt::noteFailure("AR19COLLECTLETTER could not be read: damaged (SQLite code 11)");
  rt::noteFailure("a later failure");
}
void readFailedTold() {
  throw rt::ReadFailed(90, "damaged (SQLite code 11)", true);
}
void readFailedUntold() {
  throw rt::ReadFailed(90, "damaged (SQLite code 11)", false);
}
void threwOtherFailure() {
  throw std::runtime_error("the script expected window X");
}
void threwSomething() {
  throw 42;
}

TEST(ExportedCall, AnswersWhetherTheProcedureDidItsWork) {
  struct Case {
    const char* name;
    void (*procedure)();
    int done, told;
    const char* why;
    size_t boxes;  // shown here
  } cases[] = {
      {"done", doesItsWork, 1, 0, nullptr, 0},
      // The window went on after the box; the work was still not done. The first failure is why.
      {"failure told", toldAFailureAndWentOn, 0, 1,
       "AR19COLLECTLETTER could not be read: damaged (SQLite code 11)", 0},
      {"read failure told by its file manager", readFailedTold, 0, 1, "damaged (SQLite code 11)",
       0},
      {"read failure no one told", readFailedUntold, 0, 1, "damaged (SQLite code 11)", 1},
      {"other failure", threwOtherFailure, 0, 0, "the script expected window X", 0},
      {"unknown failure", threwSomething, 0, 0,
       "the procedure ended with a failure of unknown kind", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto boxes = std::make_shared<rt::RecordingMessageBoxes>();
    rt::setMessageBoxService(boxes);
    const QevOutcome out = cmn::callForHost(c.procedure);
    rt::setMessageBoxService(nullptr);
    EXPECT_EQ(out.done, c.done);
    EXPECT_EQ(out.told, c.told);
    EXPECT_EQ(out.why ? std::string(out.why) : "<none>", c.why ? c.why : "<none>");
    ASSERT_EQ(boxes->requests().size(), c.boxes);
    if (c.boxes) {
      EXPECT_EQ(boxes->requests()[0].title, "Record Retrieval Error");
    }
  }
  // A failure noted with no procedure running for a caller counts for nothing later.
  rt::noteFailure("outside");
  EXPECT_EQ(cmn::callForHost(doesItsWork).done, 1);
}

}  // namespace
