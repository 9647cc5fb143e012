#pragma once
// The data library's globals, named after the suite's GLO: globals (GLO:DATADRV is
// glo::GLO_DATADRV) and request globals (GLOBALREQUEST is glo::GLOBALREQUEST).
//
// Text globals set once per session (data folder, company, signed-in user, mail choices) are
// process-wide: every thread sees the same value, read and written under a lock. The request
// globals that carry a list's request to a form and the form's answer back are per thread,
// like the record buffers, so that a window on its own thread never sees another thread's
// request.

#include <mutex>
#include <string>
#include <string_view>

#include "globaldata/global_export.h"

namespace glo {

// A process-wide text global. With a width it behaves like a STRING(width): values are cut to
// the width and read back blank padded to it (widths count characters, text is UTF-8); with width 0
// it keeps the whole value (paths). Thread-safety: every member is safe from any thread (one mutex
// per global).
class GLO_API GlobalText {
 public:
  explicit GlobalText(int width = 0) : width_(width) {}
  GlobalText(const GlobalText&) = delete;
  GlobalText& operator=(const GlobalText&) = delete;

  std::string value() const;    // blank padded to the width
  std::string clipped() const;  // trailing blanks removed
  bool blank() const { return clipped().empty(); }
  void set(std::string_view v);
  void clear() { set(""); }
  int width() const { return width_; }

  operator std::string() const { return value(); }  // NOLINT: reads like the global
  GlobalText& operator=(std::string_view v) {
    set(v);
    return *this;
  }

 private:
  const int width_;
  mutable std::mutex mutex_;
  std::string value_;
};

// GLO:DATADRV: the data folder, the prefix of every REPORTS path. Never cut.
extern GLO_API GlobalText GLO_DATADRV;
// GLO:CURRENTCODE: the current company code, 4 characters.
extern GLO_API GlobalText GLO_CURRENTCODE;
// GLO:CONAME: the current company's name.
extern GLO_API GlobalText GLO_CONAME;
// GLO:SECUSERPASSWORD: identifies the signed-in user. It holds the user's code (the key of
// QEVUSERS), never a password; blank means nobody is signed in.
extern GLO_API GlobalText GLO_SECUSERPASSWORD;
// GLO:LIMITCRPAYACCT: "Y" when the user may not reconcile accounts that include payroll.
extern GLO_API GlobalText GLO_LIMITCRPAYACCT;
// GLO:USESMTP: "Y" sends statement e-mail by SMTP, anything else through the mail client.
extern GLO_API GlobalText GLO_USESMTP;
// GLO:SMTPCODE: the name of the SMTPSETTINGS row to send with.
extern GLO_API GlobalText GLO_SMTPCODE;
// GLO:USERPASSWORD: the mail account password typed for one sending run. Kept in memory only:
// no file, log or message ever receives it; the run clears it when it ends.
extern GLO_API GlobalText GLO_USERPASSWORD;
// GLO:QUINDLEASCII and GLO:CRCSVFILE: full paths of the bank's issued-check text file and CSV
// file. Kept whole: a cut path would name a different file.
extern GLO_API GlobalText GLO_QUINDLEASCII;
extern GLO_API GlobalText GLO_CRCSVFILE;

// The signed-in user's code (GLO:SECUSERPASSWORD clipped), blank when nobody is signed in.
GLO_API std::string signedInUserCode();

// GLOBALREQUEST / GLOBALRESPONSE: a list's request to a form (insert, change, delete, select)
// and the form's response. VCRREQUEST: a form's request to scroll to another record.
// One instance per thread.
extern GLO_API thread_local int GLOBALREQUEST;
extern GLO_API thread_local int GLOBALRESPONSE;
extern GLO_API thread_local int VCRREQUEST;

// Clears every global (process-wide and this thread's): the state of a freshly loaded library.
GLO_API void resetGlobals();

}  // namespace glo
