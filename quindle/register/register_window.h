#pragma once
// CriteriaForCombinedCheckRegister: the criteria of the combined payables and payroll check
// register of one bank account. Print, Preview and PDF check the criteria, build the register
// queue from both check histories, name the PDF file, run the report, save the settings and,
// when asked, e-mail the PDF. The window stays open after a run.

#include "common/work_outcome.h"

namespace quindle {

cmn::WorkOutcome CriteriaForCombinedCheckRegister();

}  // namespace quindle
