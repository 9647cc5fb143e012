/*
 * Checks cmn::ShowWarningMessage against a recording message-box service, so no real box appears
 * and each request's title, text, icon, buttons and default button can be read back afterwards.
 * SetUp installs the recorder, a halt hook that throws rt::HaltRequested instead of ending the
 * process, and the runtime error 35 "File Not Found  ". TearDown removes all three. The tests
 * cover the full table of 38 messages, the variants chosen by the inserted texts and error codes,
 * the shortening of long error texts, and how the pressed button decides the result.
 */
#include "common/warnings.h"

#include <gtest/gtest.h>

#include "runtime/core/error_manager.h"
#include "runtime/core/halt.h"
#include "runtime/core/message_box.h"
#include "testing/recording_message_boxes.h"

namespace {

using rt::Icon;
using namespace rt::Button;

// One row per message number, holding what the box must show for the fixed inputs named below. The
// expected texts show that trailing blanks are gone from both inserted texts and from the error
// message.
struct Expected {
  int number;
  const char* title;
  const char* text;
  Icon icon;
  int buttons;
  int defaultButton;
  const char* halt;  // halt text after OK (after No for message 2), or nullptr
};

// Shown with first text "AR02Customer  ", second text "Vendor  " and runtime error 35 "File Not
// Found".
const Expected kAll[] = {
    {1, "Invalid File",
     "Error: (File Not Found (35)) accessing AR02Customer.  Press OK to end this application.",
     Icon::Exclamation, Ok, Ok, "Invalid File!"},
    {2, "Invalid Key", "AR02Customer key file is invalid.  Do you want to rebuild the key?",
     Icon::Question, Yes + No, Yes, "Invalid Key!"},
    {3, "Key Rebuild Error",
     "Error: (File Not Found (35)) repairing key for AR02Customer.  Press OK to end this "
     "application.",
     Icon::Exclamation, Ok, Ok, "Error Rebuilding Key!"},
    {4, "File Creation Error",
     "Error: (File Not Found (35)) creating AR02Customer.  Press OK to end this application.",
     Icon::Exclamation, Ok, Ok, "File Creation Error!"},
    {5, "File Creation Error",
     "Error: (File Not Found (35)) opening created file:AR02Customer.  Press OK to end this "
     "application.",
     Icon::Exclamation, Ok, Ok, "File Creation Error!"},
    {6, "Procedure not defined", "The Procedure AR02Customer has not been defined.",
     Icon::Exclamation, Ok, Ok, nullptr},
    {7, "Insert Aborted",
     "Unable to read keyed record.  Error: File Not Found (35).  Insert Aborted", Icon::Exclamation,
     Ok, Ok, nullptr},
    {8, "Range Error", "The value of AR02Customer must be lower than Vendor.", Icon::Exclamation,
     Ok, Ok, nullptr},
    {9, "Range Error", "The value of AR02Customer must be higher than Vendor.", Icon::Exclamation,
     Ok, Ok, nullptr},
    {10, "Range Error", "The value of AR02Customer must be between Vendor.", Icon::Exclamation, Ok,
     Ok, nullptr},
    {11, "Field Contents Error", "The value for AR02Customer must be found in the Vendor file.",
     Icon::Exclamation, Ok, Ok, nullptr},
    {12, "Referential Integrity Update Error",
     "This record is referenced from the file AR02Customer.  Linking field(s) have been restricted "
     "from change and have been reset to original values.",
     Icon::Exclamation, Ok, Ok, nullptr},
    {13, "Referential Integrity Delete Error",
     "This record is referenced from the file AR02Customer.  This record cannot be deleted while "
     "these references exist.",
     Icon::Exclamation, Ok, Ok, nullptr},
    {14, "Record Insert Error",
     "An error was experienced during the update of record.  Error: File Not Found (35).",
     Icon::Exclamation, Ok, Ok, nullptr},
    {15, "Update Operation Error",
     "An error (File Not Found (35)) was experienced when attempting to update a record from the "
     "file.  Probable Cause: AR02Customer.",
     Icon::Exclamation, Ok, Ok, nullptr},
    {16, "Record Update Error",
     "An error was experienced changing this record.  Do you want to try to save again?",
     Icon::Exclamation, Yes + No + Cancel, Cancel, nullptr},
    {17, "Delete Operation Error",
     "An error (File Not Found (35)) was experienced when attempting to delete a record from the "
     "file AR02Customer.",
     Icon::Exclamation, Ok, Ok, nullptr},
    {18, "Record Update Error",
     "An error was experienced deleting this record.  Do you want to try to save again?",
     Icon::Exclamation, Yes + No + Cancel, Cancel, nullptr},
    {19, "Invalid Request",
     "This procedure was called to insert a record, however inserts are not allowed for this "
     "procedure.  Press OK to return to the calling procedure",
     Icon::Exclamation, Ok, Ok, nullptr},
    {20, "Invalid Request",
     "This procedure was called to change a record, however changes are not allowed for this "
     "procedure.  Press OK to return to the calling procedure",
     Icon::Exclamation, Ok, Ok, nullptr},
    {21, "Invalid Request",
     "This procedure was called to delete a record, however deletions are not allowed for this "
     "procedure.  Press OK to return to the calling procedure",
     Icon::Exclamation, Ok, Ok, nullptr},
    {22, "File Creation Not Allowed",
     "The File AR02Customer was not found, and creation of the file is not allowed.  Press OK to "
     "end this application.",
     Icon::Exclamation, Ok, Ok, "File Creation Error!"},
    {23, "Update Cancelled", "Are you sure you want to cancel?", Icon::Question, Yes + No, No,
     nullptr},
    {24, "Duplicate Key Error",
     "Adding this record creates a duplicate entry for the key:AR02Customer", Icon::Exclamation, Ok,
     Ok, nullptr},
    {25, "Auto Increment Error",
     "Attempts to automatically number this record have failed.  Error: File Not Found (35).",
     Icon::Exclamation, Retry + Cancel, Cancel, nullptr},
    {26, "File Load Error", "AR02Customer File Load Error.  Error: File Not Found (35).",
     Icon::Exclamation, Ok, Ok, nullptr},
    {27, "Cancel Request", "Are you certain you want to stop loading AR02Customer?", Icon::Question,
     Ok + Cancel, Cancel, nullptr},
    {28, "File Load Error",
     "AR02Customer File Load Error.  The file you've requested contains no text.",
     Icon::Exclamation, Ok, Ok, nullptr},
    {29, "Beginning of File Error",
     "The beginning of the viewed file was encountered.  Do you want to start again from the end "
     "of the file?",
     Icon::Question, Yes + No, Yes, nullptr},
    {30, "File Access Error",
     "File (AR02Customer) could not be opened.  Error: File Not Found (35).", Icon::Exclamation, Ok,
     Ok, nullptr},
    {31, "Process DELETE Error",
     "An error was experienced when deleting a record from the Vendor file.  Error: File Not Found "
     "(35)",
     Icon::Exclamation, Ok, Ok, nullptr},
    {32, "Confirm Delete",
     "You've selected to delete the highlighted record.  Press OK to confirm deletion of this "
     "record.",
     Icon::Question, Ok + Cancel, Cancel, nullptr},
    {33, "Update Cancelled", "Do you want to save the changes to this record?", Icon::Question,
     Yes + No + Cancel, No, nullptr},
    {34, "Transaction Framing Error",
     "Error: (File Not Found (35)) attempting to frame the ar02customer transaction on Vendor.  "
     "AR02Customer transaction cancelled.",
     Icon::Exclamation, Ok, Ok, nullptr},
    {35, "Record Retrieval Error",
     "Error: (File Not Found (35)) attempting to access a record from the AR02Customer file.  "
     "Returning to previous window.",
     Icon::Exclamation, Ok, Ok, nullptr},
    {36, "View Open Error",
     "Error: (File Not Found (35)) attempting to open the current VIEW. Filter and Range Limits "
     "ignored.",
     Icon::Exclamation, Ok, Ok, nullptr},
    {37, "Record Added",
     "This record has been added to the file. Do you want to add another record?", Icon::Question,
     Yes + No, Yes, nullptr},
    {38, "Record Was Not Updated",
     "This record was changed by another station. Those changes will now be displayed. Use the "
     "Ditto Button or Ctrl+' to recall your changes.",
     Icon::Exclamation, Ok, Ok, nullptr},
};

// Fixture shared by every test here; each test gets a fresh recorder because boxes is a non-static
// member.
class WarningsTest : public ::testing::Test {
 protected:
  // The order matters only in that all three must be in place before any message is shown.
  void SetUp() override {
    rt::setMessageBoxService(boxes);
    // Throwing lets a halting message return control to show() rather than ending the test binary;
    // the code and text travel inside the exception.
    rt::setHaltHook(
        [](int code, std::string_view text) { throw rt::HaltRequested(code, std::string(text)); });
    // Default error for the table test. The trailing blanks check that the message is trimmed
    // before it is inserted.
    rt::ErrorStatusClass::current().SetError(35, "File Not Found  ");
  }
  // Resets the process-wide service, hook and error so that later tests do not inherit this
  // fixture's recorder or error.
  void TearDown() override {
    rt::setMessageBoxService(nullptr);
    rt::setHaltHook(nullptr);
    rt::ErrorStatusClass::current().Clear();
  }
  // Shows a message and returns (answer, halt text or "").
  std::pair<int, std::string> show(int n, std::string_view a, std::string_view b) {
    // Returns the button with an empty halt text when the message returns normally, and -1 with
    // the halt text when it halts.
    try {
      return {cmn::ShowWarningMessage(n, a, b), ""};
    } catch (const rt::HaltRequested& h) {
      // A halt must carry a failure exit code; the message number is streamed so a failure names
      // the message.
      EXPECT_NE(h.code, 0) << n;
      return {-1, h.text};
    }
  }
  // The most recent request the recorder captured; each test calls it only after showing
  // something.
  rt::MessageRequest last() { return boxes->requests().back(); }
  std::shared_ptr<rt::RecordingMessageBoxes> boxes = std::make_shared<rt::RecordingMessageBoxes>();
};

// Walks all 38 rows with first text "AR02Customer  " and second text "Vendor  ", checking every
// visible part of the box and whether the message halted.
TEST_F(WarningsTest, EveryMessageHasItsTitleTextIconButtonsAndEnding) {
  // Guards against rows being dropped or added, which would silently narrow the loop.
  ASSERT_EQ(std::size(kAll), 38u);
  for (const Expected& x : kAll) {
    // Message 2 halts only after No, so that reply is set before it is shown. For every other row
    // the recorder's reply must equal the row's default button, as the check below expects.
    if (x.number == 2) boxes->answer(No);
    auto [answer, halted] = show(x.number, "AR02Customer  ", "Vendor  ");
    rt::MessageRequest r = last();
    EXPECT_EQ(r.title, x.title) << x.number;
    EXPECT_EQ(r.text, x.text) << x.number;
    EXPECT_EQ(r.icon, x.icon) << x.number;
    EXPECT_EQ(r.buttons, x.buttons) << x.number;
    EXPECT_EQ(r.defaultButton, x.defaultButton) << x.number;
    // Rows with a null halt must not halt at all, so their halt text stays empty.
    EXPECT_EQ(halted, x.halt ? x.halt : "") << x.number;
    // A halting row has no answer to check, because show() returned -1.
    if (!x.halt) {
      EXPECT_EQ(answer, x.defaultButton) << x.number;
    }
  }
}

// Each case sets its own error and inputs to reach a variant the table does not show. With message
// 29, first text "Down  " gives the end-of-file text. With message 31, "Put" gives the PUT text
// with the trimmed second text as the file. With message 15, error code 0 or 89 ignores the first
// text and gives the changed-by-another-station text. With message 35, an empty first text leaves
// a double blank before "file".
TEST_F(WarningsTest, BranchesOnTextsAndErrorCodes) {
  struct Case {
    int number;
    const char *first, *second;
    int code;
    const char* message;
    const char* title;
    const char* text;
  } cases[] = {
      {29, "Down  ", "", 35, "x", "End of File Error",
       "The end of the viewed file was encountered.  Do you want to start again from the "
       "beginning?"},
      {29, "", "", 35, "x", "Beginning of File Error",
       "The beginning of the viewed file was encountered.  Do you want to start again from the end "
       "of the file?"},
      {31, "Put", "GL01  ", 35, "Locked", "Process PUT Error",
       "An error was experienced when making changes to the GL01 file.  Error: Locked (35)"},
      {15, "ignored", "", 0, "", "Update Operation Error",
       "This record was changed by another station."},
      {15, "ignored", "", 89, "Changed", "Update Operation Error",
       "This record was changed by another station."},
      {35, "", "", 33, "Record Not Available", "Record Retrieval Error",
       "Error: (Record Not Available (33)) attempting to access a record from the  file.  "
       "Returning to previous window."},
  };
  for (const Case& c : cases) {
    // Replaces the fixture's error for this case only. The next case overwrites it again.
    rt::ErrorStatusClass::current().SetError(c.code, c.message);
    show(c.number, c.first, c.second);
    EXPECT_EQ(last().title, c.title) << c.number << c.first;
    EXPECT_EQ(last().text, c.text) << c.number << c.first;
  }
}

// When the error carries a driver code and message, those replace the generic text and number.
// Here "database is locked" with "SQLITE_BUSY" shows as "database is locked (SQLITE_BUSY)", with
// trailing blanks trimmed from both.
TEST_F(WarningsTest, DriverErrorsShowTheDriverMessageAndLongErrorsAreCutBeforeTheirCode) {
  rt::ErrorStatusClass::current().SetError(90, "File System Error", "SQLITE_BUSY  ",
                                           "database is locked  ");
  // The one-argument overload is enough because message 36 inserts no caller text.
  cmn::ShowWarningMessage(36);
  EXPECT_EQ(last().text,
            "Error: (database is locked (SQLITE_BUSY)) attempting to open the current VIEW. Filter "
            "and Range Limits ignored.");

  // A 200-character message with code 5 leaves room for 146 characters, because 146 plus " (5)"
  // makes 150. The cut falls on the message text, never on the code.
  rt::ErrorStatusClass::current().SetError(5, std::string(200, 'x'));
  cmn::ShowWarningMessage(7, "");
  EXPECT_EQ(last().text, "Unable to read keyed record.  Error: " + std::string(146, 'x') +
                             " (5).  Insert Aborted");

  // A character is cut whole: "é" is two bytes, and the room ends between them.
  rt::ErrorStatusClass::current().SetError(90, "File System Error", "11",
                                           std::string(144, 'x') + "\xC3\xA9tail");
  // With code "11" the suffix " (11)" takes 5, so 145 bytes remain. The two-byte character starts
  // at byte 145, so it is dropped whole and 144 'x' remain.
  cmn::ShowWarningMessage(7, "");
  EXPECT_EQ(last().text, "Unable to read keyed record.  Error: " + std::string(144, 'x') +
                             " (11).  Insert Aborted");
}

// The pressed button is returned unchanged, and a Yes to message 2 returns instead of halting.
TEST_F(WarningsTest, AnswersDecideTheOutcome) {
  boxes->answer(Yes);
  EXPECT_EQ(show(2, "AR02Customer", "").first, Yes);
  // Message 16 offers Yes, No and Cancel, and each reply must come back as the result.
  for (int button : {Yes, No, Cancel}) {
    boxes->answer(button);
    EXPECT_EQ(cmn::ShowWarningMessage(16, "", ""), button);
  }
  // The request count taken before the out-of-range calls proves that numbers 0 and 39 never reach
  // the box service.
  size_t before = boxes->requests().size();
  EXPECT_EQ(cmn::ShowWarningMessage(0, "a"), 0);
  EXPECT_EQ(cmn::ShowWarningMessage(39, "a"), 0);
  EXPECT_EQ(boxes->requests().size(), before);
}

}  // namespace
