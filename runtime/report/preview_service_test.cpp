/*
 * Checks that preview() turns the installed answer function's answer into the result a report acts
 * on. Each case installs a function, or none, and sends the same two-page request. It then
 * compares the result's choice, PDF flag and copies. It also checks that the answer function saw
 * the request's pages and its settings file resolved into the settings folder.
 */
#include "runtime/report/preview_service.h"

#include <gtest/gtest.h>

#include "runtime/core/paths.h"

namespace rt::report {
namespace {

class Preview : public ::testing::Test {
 protected:
  void TearDown() override {
    // Each answer function captures the loop's locals by reference, so it is removed before those
    // locals go out of scope.
    setPreviewAnswer(nullptr);
    Paths::reset();
  }
};

TEST_F(Preview, AnswersBecomeTheResultsReportsRelyOn) {
  struct Case {
    const char* name;
    bool installed;
    PreviewAnswer answer;
    bool offersPdf;
    PreviewResult expected;
  } cases[] = {
      {"no answer function: closed", false, {}, true, {0, false, 2}},
      {"closed", true, {false, false, 0}, true, {0, false, 2}},
      {"print", true, {true, false, 0}, true, {1, false, 2}},
      {"print three copies", true, {true, false, 3}, false, {1, false, 3}},
      {"create PDF then close", true, {false, true, 0}, true, {0, true, 2}},
      // A report without the PDF button never gets the flag back.
      {"PDF without the button", true, {true, true, 0}, false, {1, false, 2}},
  };
  for (const Case& c : cases) {
    PreviewRequest seen;
    if (c.installed) {
      // Reinstalled on each pass so that it captures this case's answer.
      setPreviewAnswer([&](const PreviewRequest& r) {
        seen = r;
        return c.answer;
      });
    } else {
      setPreviewAnswer(nullptr);
    }
    PreviewRequest request;
    request.pages = {"/tmp/p1", "/tmp/p2"};
    request.settingsFile = "RIROVEDU.INI";
    request.offersPdf = c.offersPdf;
    // Two copies asked, so an answer of 0 copies shows the request's count kept (2), while an
    // answer of 3 replaces it.
    request.copies = 2;
    PreviewResult r = preview(request);
    EXPECT_EQ(r.result, c.expected.result) << c.name;
    EXPECT_EQ(r.pdfOnExit, c.expected.pdfOnExit) << c.name;
    EXPECT_EQ(r.copies, c.expected.copies) << c.name;
    if (c.installed) {
      EXPECT_EQ(seen.pages, request.pages) << c.name;
      // The request names only the file; the answer function receives the full path under the
      // settings folder.
      EXPECT_EQ(seen.settingsPath, Paths::settingsFolder() / "RIROVEDU.INI") << c.name;
    }
  }
}

}  // namespace
}  // namespace rt::report
