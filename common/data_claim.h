#pragma once
// A claim on shared data of the data folder that every process on that folder respects: one bank
// account's reconciliation, a purge, a transfer, a bank file. It is an rt::FileLock on a lock file
// in the data folder named after what is claimed ("RECONCILE 1010-00" -> "RECONCILE-1010-00.LCK"),
// taken without waiting and held while the object lives; the system frees it when its process ends
// in any way. The holder writes who it is (user, process and machine) into the lock file, so the
// one refused can say who has it. A data folder where no lock file can be made (a read-only folder)
// lets every claim through: the rule then holds nowhere, as nothing can be written there either.
// Thread-safety: one object per claim; a second claim of the same subject is refused in the same
// process too.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace rt {
class FileLock;
}

namespace cmn {

class DataClaim {
 public:
  explicit DataClaim(std::string_view subject);
  ~DataClaim();
  DataClaim(const DataClaim&) = delete;
  DataClaim& operator=(const DataClaim&) = delete;

  bool held() const { return held_; }
  // Who holds it when this claim was refused ("another user" when the holder did not say).
  std::string holder() const;
  // The refusal, as a message box (exclamation icon, OK): "<what> is in use by <holder>. Try
  // again when it is free." titled "In Use"; `what` names the job and its account, if any.
  void refuse(std::string_view what) const;

 private:
  std::unique_ptr<rt::FileLock> lock_;
  bool held_ = false;
};

// The lock file of a subject: letters upper-cased, digits, '-' and '_' kept, a blank becomes '-',
// every other byte '_' and its two hex digits, ".LCK" after it, in the data folder.
std::filesystem::path dataClaimFile(std::string_view subject);

}  // namespace cmn
