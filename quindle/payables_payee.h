#pragma once
// The payee of a payables check, looked up in one place for every QUINDLE report that prints it
// and for the reconciliation's work rows. A check written outside payables names its payee in its
// AP06NONAPCHECKHEADER row (found by the check's id); any other check is drawn for its vendor
// (AP02VENDOR, by vendor code). The users differ in two things, each keeping what its own readers
// have always been given:
//   - which checks count as written outside payables: the bank's issued-check files, the items in
//     transit and the reconciliation go by the check type ("N" or "D"), the combined check
//     register by the vendor code "NON-AP" those checks carry;
//   - what they show: the bank files and the register the name alone, blank when it is not on
//     file (payablesPayee); the reconciliation's work rows the name, else the vendor code
//     (payablesPayeeOrCode); the items in transit that, but "<code> - <name>" for a vendor found
//     (payablesPayeeText).
// Thread-safety: reads the calling thread's AP06NONAPCHECKHEADER and AP02VENDOR record buffers.

#include <cstdint>
#include <string>
#include <string_view>

namespace quindle {

// Check types "N" and "D": checks not drawn for a vendor.
bool writtenOutsidePayables(char checkType);

// The payee's name as the files hold it (not clipped); blank when it is not on file.
std::string payablesPayee(bool outsidePayables, int32_t checkAid, std::string_view vendCode);

// The payee as the reconciliation's work rows hold it (clipped): the header's payee when not
// blank, else the vendor code; for a vendor's check the vendor's name, else the code.
std::string payablesPayeeOrCode(bool outsidePayables, int32_t checkAid, std::string_view vendCode);

// The payee as the items-in-transit list prints it (clipped): the header's payee when not blank,
// else the vendor code; for a vendor's check the code, " - " and the vendor's name, else the code.
std::string payablesPayeeText(bool outsidePayables, int32_t checkAid, std::string_view vendCode);

}  // namespace quindle
