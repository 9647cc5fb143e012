/*
 * Shows the numbered warning messages. ShowWarningMessage reads the runtime's current error status
 * and formats it with errorText. buildWarning then fills a Warning from the number and the two
 * clipped texts, and the message is shown and the button pressed returned. A message with a halt
 * text ends the application with exit code 1 after it is answered, but message 2 ends it only on
 * No. An unknown number shows nothing and returns 0; the shorter overloads pass empty texts.
 */
#include "common/warnings.h"

#include <string>

#include "runtime/core/error_manager.h"
#include "runtime/core/halt.h"
#include "runtime/core/message_box.h"
#include "runtime/core/strings.h"

namespace cmn {

namespace {

using rt::Icon;
using namespace rt::Button;

// Exit code of the application-ending messages: a failure, never 0.
constexpr int kHaltCode = 1;
// Upper bound, in bytes, on errorText's result with the code included.
constexpr size_t kErrorTextSize = 150;

// The runtime's message and its code, in at most kErrorTextSize characters. The runtime keeps its
// messages short enough to fit whole; one that does not is cut before its code, never the code.
std::string errorText(const rt::ErrorStatusClass& status) {
  std::string message, code;
  // File-system errors carry their own message and code text; any other error uses the general
  // message and its numeric code.
  if (status.ErrorCode() == rt::ErrorStatusClass::FileSystemError) {
    message = rt::clip(status.FileError());
    code = " (" + rt::clip(status.FileErrorCode()) + ")";
  } else {
    message = rt::clip(status.Error());
    code = " (" + std::to_string(status.ErrorCode()) + ")";
  }
  // A code longer than the whole size is cut to it, leaving no room for any message.
  if (code.size() > kErrorTextSize) code.resize(kErrorTextSize);
  size_t room = kErrorTextSize - code.size();
  if (message.size() > room) {
    // Cut before the character the room ends in, not inside it.
    while (room > 0 && (static_cast<unsigned char>(message[room]) & 0xC0) == 0x80) --room;
    message = rt::clip(message.substr(0, room));
  }
  // e.g. message "Bad" with code 5 gives "Bad (5)".
  return message + code;
}

struct Warning {
  std::string title, text;
  Icon icon = Icon::Exclamation;
  int buttons = Ok;
  int defaultButton = Ok;
  const char* haltText = nullptr;  // ends the application after OK (or after No for message 2)
};

// Fills w for message n from the texts a and b, the error code and the formatted error e; a number
// outside 1 to 38 returns false and leaves w as it was.
bool buildWarning(int n, const std::string& a, const std::string& b, int code, const std::string& e,
                  Warning& w) {
  // ex fills an exclamation message that by default has OK only and no halt; q fills a question
  // that never halts.
  auto ex = [&](std::string title, std::string text, int buttons = Ok, int dflt = Ok,
                const char* halt = nullptr) {
    w = {std::move(title), std::move(text), Icon::Exclamation, buttons, dflt, halt};
  };
  auto q = [&](std::string title, std::string text, int buttons, int dflt) {
    w = {std::move(title), std::move(text), Icon::Question, buttons, dflt, nullptr};
  };
  // Ending of the texts of the messages that halt after OK.
  const char* endApp = ".  Press OK to end this application.";
  switch (n) {
    case 1:
      ex("Invalid File", "Error: (" + e + ") accessing " + a + endApp, Ok, Ok, "Invalid File!");
      break;
    case 2:
      // q sets no halt; the halt text set after it makes ShowWarningMessage end the application
      // when the answer is No.
      q("Invalid Key", a + " key file is invalid.  Do you want to rebuild the key?", Yes + No, Yes);
      w.haltText = "Invalid Key!";
      break;
    case 3:
      ex("Key Rebuild Error", "Error: (" + e + ") repairing key for " + a + endApp, Ok, Ok,
         "Error Rebuilding Key!");
      break;
    case 4:
      ex("File Creation Error", "Error: (" + e + ") creating " + a + endApp, Ok, Ok,
         "File Creation Error!");
      break;
    case 5:
      ex("File Creation Error", "Error: (" + e + ") opening created file:" + a + endApp, Ok, Ok,
         "File Creation Error!");
      break;
    case 6:
      ex("Procedure not defined", "The Procedure " + a + " has not been defined.");
      break;
    case 7:
      ex("Insert Aborted", "Unable to read keyed record.  Error: " + e + ".  Insert Aborted");
      break;
    case 8:
      ex("Range Error", "The value of " + a + " must be lower than " + b + ".");
      break;
    case 9:
      ex("Range Error", "The value of " + a + " must be higher than " + b + ".");
      break;
    case 10:
      ex("Range Error", "The value of " + a + " must be between " + b + ".");
      break;
    case 11:
      ex("Field Contents Error", "The value for " + a + " must be found in the " + b + " file.");
      break;
    case 12:
      ex("Referential Integrity Update Error",
         "This record is referenced from the file " + a +
             ".  Linking field(s) have been restricted from change and have been reset to original "
             "values.");
      break;
    case 13:
      ex("Referential Integrity Delete Error",
         "This record is referenced from the file " + a +
             ".  This record cannot be deleted while these references exist.");
      break;
    case 14:
      ex("Record Insert Error",
         "An error was experienced during the update of record.  Error: " + e + ".");
      break;
    case 15:
      // A code of 0 or RecordChangedError means another station changed the record; any other code
      // shows the error and a probable cause.
      ex("Update Operation Error", code == 0 || code == rt::ErrorStatusClass::RecordChangedError
                                       ? std::string("This record was changed by another station.")
                                       : "An error (" + e +
                                             ") was experienced when attempting to update a record "
                                             "from the file.  Probable Cause: " +
                                             a + ".");
      break;
    case 16:
      ex("Record Update Error",
         "An error was experienced changing this record.  Do you want to try to save again?",
         Yes + No + Cancel, Cancel);
      break;
    case 17:
      ex("Delete Operation Error",
         "An error (" + e + ") was experienced when attempting to delete a record from the file " +
             a + ".");
      break;
    case 18:
      ex("Record Update Error",
         "An error was experienced deleting this record.  Do you want to try to save again?",
         Yes + No + Cancel, Cancel);
      break;
    case 19:
      ex("Invalid Request",
         "This procedure was called to insert a record, however inserts are not allowed for this "
         "procedure.  Press OK to return to the calling procedure");
      break;
    case 20:
      ex("Invalid Request",
         "This procedure was called to change a record, however changes are not allowed for this "
         "procedure.  Press OK to return to the calling procedure");
      break;
    case 21:
      ex("Invalid Request",
         "This procedure was called to delete a record, however deletions are not allowed for this "
         "procedure.  Press OK to return to the calling procedure");
      break;
    case 22:
      ex("File Creation Not Allowed",
         "The File " + a +
             " was not found, and creation of the file is not allowed.  Press OK to end this "
             "application.",
         Ok, Ok, "File Creation Error!");
      break;
    case 23:
      q("Update Cancelled", "Are you sure you want to cancel?", Yes + No, No);
      break;
    case 24:
      ex("Duplicate Key Error", "Adding this record creates a duplicate entry for the key:" + a);
      break;
    case 25:
      ex("Auto Increment Error",
         "Attempts to automatically number this record have failed.  Error: " + e + ".",
         Retry + Cancel, Cancel);
      break;
    case 26:
      ex("File Load Error", a + " File Load Error.  Error: " + e + ".");
      break;
    case 27:
      q("Cancel Request", "Are you certain you want to stop loading " + a + "?", Ok + Cancel,
        Cancel);
      break;
    case 28:
      ex("File Load Error", a + " File Load Error.  The file you've requested contains no text.");
      break;
    case 29:
      // Only the exact text "Down" picks the end-of-file question; any other a, empty included,
      // picks the beginning-of-file one.
      if (a == "Down")
        q("End of File Error",
          "The end of the viewed file was encountered.  Do you want to start again from the "
          "beginning?",
          Yes + No, Yes);
      else
        q("Beginning of File Error",
          "The beginning of the viewed file was encountered.  Do you want to start again from the "
          "end of the file?",
          Yes + No, Yes);
      break;
    case 30:
      ex("File Access Error", "File (" + a + ") could not be opened.  Error: " + e + ".");
      break;
    case 31:
      // Only "Put" picks the PUT message; any other a reports a delete.
      if (a == "Put")
        ex("Process PUT Error",
           "An error was experienced when making changes to the " + b + " file.  Error: " + e);
      else
        ex("Process DELETE Error",
           "An error was experienced when deleting a record from the " + b + " file.  Error: " + e);
      break;
    case 32:
      q("Confirm Delete",
        "You've selected to delete the highlighted record.  Press OK to confirm deletion of this "
        "record.",
        Ok + Cancel, Cancel);
      break;
    case 33:
      q("Update Cancelled", "Do you want to save the changes to this record?", Yes + No + Cancel,
        No);
      break;
    case 34:
      // a appears lowercased as the transaction's kind and then as given; e.g. a "Write" with b
      // "ORDERS" reads "frame the write transaction on ORDERS.  Write transaction cancelled."
      ex("Transaction Framing Error", "Error: (" + e + ") attempting to frame the " + rt::lower(a) +
                                          " transaction on " + b + ".  " + a +
                                          " transaction cancelled.");
      break;
    case 35:
      ex("Record Retrieval Error", "Error: (" + e + ") attempting to access a record from the " +
                                       a + " file.  Returning to previous window.");
      break;
    case 36:
      ex("View Open Error",
         "Error: (" + e +
             ") attempting to open the current VIEW. Filter and Range Limits ignored.");
      break;
    case 37:
      q("Record Added",
        "This record has been added to the file. Do you want to add another record?", Yes + No,
        Yes);
      break;
    case 38:
      ex("Record Was Not Updated",
         "This record was changed by another station. Those changes will now be displayed. "
         "Use the Ditto Button or Ctrl+' to recall your changes.");
      break;
    default:
      return false;
  }
  return true;
}

}  // namespace

int ShowWarningMessage(int number, std::string_view first, std::string_view second) {
  // The error text is built from the status current at the call for every number, even those whose
  // text does not use it.
  const rt::ErrorStatusClass& status = rt::ErrorStatusClass::current();
  const std::string e = errorText(status);
  Warning w;
  // Both texts are clipped before they enter the message.
  if (!buildWarning(number, rt::clip(first), rt::clip(second), status.ErrorCode(), e, w)) return 0;
  int answer = rt::message(w.text, w.title, w.icon, w.buttons, w.defaultButton);
  // Message 2 halts only on No; the other halting messages halt after any answer, which for their
  // OK-only boxes is OK.
  if (w.haltText && (number != 2 || answer == No)) rt::halt(kHaltCode, w.haltText);
  return answer;
}

int ShowWarningMessage(int number, std::string_view first) {
  // Without a second text b is empty, so message 8 called this way reads "must be lower than .".
  return ShowWarningMessage(number, first, "");
}

void ShowWarningMessage(int number) {
  // The answer is dropped, but a halting message still ends the application.
  ShowWarningMessage(number, "", "");
}

}  // namespace cmn
