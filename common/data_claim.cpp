/*
 * Maps a claim subject to a lock file name and wraps an rt::FileLock made once in the constructor,
 * tagged with text naming the taker. held, busy and holder read that lock's state; stillHeld asks
 * the lock to check it anew and may change it. refuse turns a busy state into an "In Use" box and
 * any other state into refuseUncheckedClaim's box, carrying the lock's problem text.
 */
#include "common/data_claim.h"

#include <unistd.h>

#include <cctype>
#include <cstdio>

#include "globaldata/globals.h"
#include "runtime/core/file_lock.h"
#include "runtime/core/message_box.h"
#include "runtime/core/paths.h"
#include "runtime/core/quoted_value.h"

namespace cmn {

namespace {

// "JSMITH (process 4711 on office-pc)": who took a claim.
std::string holderText() {
  // The buffer is zeroed and one byte less than its size is passed, so the name stays terminated
  // even if it is cut. A failed call empties it, which leaves out the " on <host>" part.
  char host[256] = {};
  if (::gethostname(host, sizeof host - 1) != 0) host[0] = '\0';
  const std::string user = glo::signedInUserCode();
  // With a user this gives "JSMITH (process 4711 on host)"; without one it gives "process 4711 on
  // host", with no parentheses.
  std::string text = user.empty() ? "process " : user + " (process ";
  text += std::to_string(::getpid());
  if (host[0] != '\0') text += std::string(" on ") + host;
  if (!user.empty()) text += ")";
  return text;
}

}  // namespace

std::filesystem::path dataClaimFile(std::string_view subject) {
  std::string name;
  for (const char ch : subject) {
    // The byte is cast to unsigned char before isalnum and toupper, since passing a negative char
    // to them is undefined.
    const auto c = static_cast<unsigned char>(ch);
    if (std::isalnum(c) || c == '-' || c == '_') {
      name += static_cast<char>(std::toupper(c));
    } else if (c == ' ') {
      name += '-';
    } else {
      char hex[4];
      // The buffer of four holds "_", two hex digits and the terminator. For example, '/' (0x2F)
      // becomes "_2F", so "A/B" becomes "A_2FB.LCK".
      std::snprintf(hex, sizeof hex, "_%02X", c);
      name += hex;
    }
  }
  return rt::Paths::underData(name + ".LCK");
}

// The lock is created here and its state stays as found until stillHeld checks again.
DataClaim::DataClaim(std::string_view subject)
    : lock_(std::make_unique<rt::FileLock>(dataClaimFile(subject), holderText())) {}

DataClaim::~DataClaim() = default;

bool DataClaim::held() const {
  return lock_->state() == rt::FileLock::State::Held;
}

bool DataClaim::busy() const {
  return lock_->state() == rt::FileLock::State::Busy;
}

// Holder text is only offered for a busy claim; in any other state the answer is empty.
std::string DataClaim::holder() const {
  return busy() ? lock_->holder() : std::string();
}

void DataClaim::refuse(std::string_view what) const {
  // A claim that is not busy is reported through the unchecked-claim box, using the lock's own
  // problem text.
  if (!busy()) return refuseUncheckedClaim(what, lock_->problem());
  // A holder that has not written its name (or could not) is not named rather than named wrongly.
  // What it wrote is any group member's to write, so it is shown quoted, as the file's text.
  const std::string who = holder();
  // For example, "Bank account 1010-00 is in use by "JSMITH (process 4711 on host)". Try again
  // when it is free."
  rt::message(std::string(what) + " is in use" +
                  (who.empty() ? "" : " by " + rt::quotedValue(who)) +
                  ". Try again when it is free.",
              "In Use", rt::Icon::Exclamation, rt::Button::Ok);
}

// Not const, because the lock may be taken again on a new file and so change what held and busy
// answer.
bool DataClaim::stillHeld() {
  return lock_->stillHeld();
}

void refuseUncheckedClaim(std::string_view what, std::string_view problem) {
  rt::message(std::string(what) +
                  " was refused: it cannot be checked whether another user has it, as " +
                  std::string(problem) + ". Nothing was changed.",
              "Claim Refused", rt::Icon::Exclamation, rt::Button::Ok);
}

}  // namespace cmn
