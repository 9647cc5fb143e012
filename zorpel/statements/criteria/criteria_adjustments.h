#pragma once
// CriteriaForStatementAdjustments: the window "Make Adjustments to Form Printing" that shifts the
// form C printout by whole characters left or right and by half lines up or down, prints the
// alignment mask with the shift, and prints the statements with it ("&Prt Statemnt", which then
// saves the shift as LEFT and UP of the statement criteria section).
// Thread-safety: runs on the caller's thread; the offsets are statement module variables.

#include "common/work_outcome.h"

namespace zorpel {

cmn::WorkOutcome CriteriaForStatementAdjustments();

// Field numbers of the window.
namespace adjustments {
inline constexpr int kLeftPrompt = 1;
inline constexpr int kLeft = 2;
inline constexpr int kUpPrompt = 3;
inline constexpr int kUp = 4;
inline constexpr int kNegativeNote = 5;
inline constexpr int kPositiveNote = 6;
inline constexpr int kPrintStatements = 7;
inline constexpr int kPrintMask = 8;
inline constexpr int kCancel = 9;
}  // namespace adjustments

}  // namespace zorpel
