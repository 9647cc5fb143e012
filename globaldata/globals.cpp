#include "globaldata/globals.h"

#include <algorithm>

#include "runtime/core/strings.h"

namespace glo {

std::string GlobalText::value() const {
  std::lock_guard lock(mutex_);
  return width_ > 0 ? rt::fit(value_, static_cast<size_t>(width_)) : value_;
}

std::string GlobalText::clipped() const {
  std::lock_guard lock(mutex_);
  auto end = value_.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : value_.substr(0, end + 1);
}

void GlobalText::set(std::string_view v) {
  // Cut to the width in characters, never inside one: a company name with an accented letter at
  // the edge stays valid text.
  // Cut as a view, so no copy of a secret is left behind.
  if (width_ > 0) {
    int chars = 0;
    for (size_t i = 0; i < v.size(); ++i)
      if ((static_cast<unsigned char>(v[i]) & 0xC0) != 0x80 && ++chars > width_) {
        v = v.substr(0, i);
        break;
      }
  }
  std::lock_guard lock(mutex_);
  // Overwrite the old text before replacing it, so a secret does not linger in freed memory.
  std::fill(value_.begin(), value_.end(), '\0');
  value_.assign(v);
}

GlobalText GLO_DATADRV;
GlobalText GLO_CURRENTCODE(4);
GlobalText GLO_CONAME(40);
GlobalText GLO_SECUSERPASSWORD(20);
GlobalText GLO_LIMITCRPAYACCT(1);
GlobalText GLO_USESMTP(1);
GlobalText GLO_SMTPCODE(15);
GlobalText GLO_USERPASSWORD(255);
GlobalText GLO_QUINDLEASCII;
GlobalText GLO_CRCSVFILE;

thread_local int GLOBALREQUEST = 0;
thread_local int GLOBALRESPONSE = 0;
thread_local int VCRREQUEST = 0;

std::string signedInUserCode() {
  return GLO_SECUSERPASSWORD.clipped();
}

void resetGlobals() {
  for (GlobalText* g :
       {&GLO_DATADRV, &GLO_CURRENTCODE, &GLO_CONAME, &GLO_SECUSERPASSWORD, &GLO_LIMITCRPAYACCT,
        &GLO_USESMTP, &GLO_SMTPCODE, &GLO_USERPASSWORD, &GLO_QUINDLEASCII, &GLO_CRCSVFILE})
    g->clear();
  GLOBALREQUEST = 0;
  GLOBALRESPONSE = 0;
  VCRREQUEST = 0;
}

}  // namespace glo
