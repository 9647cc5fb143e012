#pragma once
// A claim on shared data of the data folder that every process on that folder respects: one bank
// account's reconciliation, a purge, a transfer, a bank file. It is an rt::FileLock on a lock file
// in the data folder named after what is claimed ("RECONCILE 1010-00" -> "RECONCILE-1010-00.LCK"),
// taken without waiting and held while the object lives; the system frees it when its process ends
// in any way. The holder writes who it is (user, process and machine) into the lock file, so the
// one refused can say who has it. A claim that cannot be checked (no lock file can be made or
// locked there, or the lock file is not a plain file: see rt::FileLock) is refused too, saying why:
// nothing runs on a claim nobody else could see. Thread-safety: one object per claim; a second
// claim of the same subject is refused in the same process too.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "common/common_export.h"

namespace rt {
class FileLock;
}

namespace cmn {

class CMN_API DataClaim {
 public:
  explicit DataClaim(std::string_view subject);
  ~DataClaim();
  DataClaim(const DataClaim&) = delete;
  DataClaim& operator=(const DataClaim&) = delete;

  bool held() const;
  // Refused because another holder has it (otherwise, when not held, it could not be checked).
  bool busy() const;
  // Who holds it when this claim was refused as busy: empty when the holder did not say.
  std::string holder() const;
  // The refusal, as a message box (exclamation icon, OK); `what` names the job and its account,
  // if any. Busy: "<what> is in use by "<holder>". Try again when it is free." (the holder quoted
  // as rt::quotedValue quotes a file's text; "<what> is in use.
  // ..." when the holder did not say) titled "In Use"; otherwise as refuseUncheckedClaim.
  void refuse(std::string_view what) const;
  // Held: whether the claim still holds, taken anew when its lock file was removed or replaced
  // meanwhile (rt::FileLock::stillHeld). False leaves the claim refused (busy or unchecked), as
  // if it had just been made.
  bool stillHeld();

 private:
  std::unique_ptr<rt::FileLock> lock_;
};

// The refusal of a job whose claim cannot be checked, as a message box (exclamation icon, OK,
// titled "Claim Refused"): "<what> was refused: it cannot be checked whether another user has it,
// as <problem>. Nothing was changed."; `problem` is rt::FileLock::problem().
CMN_API void refuseUncheckedClaim(std::string_view what, std::string_view problem);

// The lock file of a subject: letters upper-cased, digits, '-' and '_' kept, a blank becomes '-',
// every other byte '_' and its two hex digits, ".LCK" after it, in the data folder.
CMN_API std::filesystem::path dataClaimFile(std::string_view subject);

}  // namespace cmn
