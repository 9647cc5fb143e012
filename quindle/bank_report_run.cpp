/*
 * Supplies what every bank report run shares. It provides description and company-name lookups
 * that read through the global CHECKRECBANK and MULCO buffers, and a record source over the bank
 * accounts. runBankReport attaches the library's error manager and the plan's outputs before
 * running, and previewCheckRecReport forces a preview and then goes through runBankReport.
 */
#include "quindle/bank_report_run.h"

#include <utility>

#include "globaldata/checkrec_records.h"
#include "globaldata/globals.h"
#include "globaldata/system_records.h"
#include "quindle/quindle_frame.h"

namespace quindle {

std::string bankAccountDescription(const std::string& account) {
  // Clearing and keying the shared buffer replaces whatever CHECKRECBANK row the caller had in it.
  glo::CHECKRECBANK.clear();
  glo::CHECKRECBANK.ACCOUNT = account;
  return glo::CHECKRECBANK.Access.TryFetch("BYACCOUNTNUMBER").found()
             ? glo::CHECKRECBANK.DESCRIPTION.clipped()
             : "";
}

std::string headingCompanyName(HeadingCompany from) {
  if (from == HeadingCompany::ChosenName) return glo::GLO_CONAME.clipped();
  glo::MULCO.clear();
  glo::MULCO.COCODE = glo::GLO_CURRENTCODE.value();
  return glo::MULCO.Access.TryFetch("KEYCOCODE").found() ? glo::MULCO.DESCRIP.clipped() : "";
}

BankAccountRecords::BankAccountRecords()
    : banks_(glo::CHECKRECBANK),
      records_(banks_, glo::CHECKRECBANK.Access, "CheckRecBank", {"", "+CRB:ACCOUNT", {}, {}}) {}

cmn::ReportResult runBankReport(cmn::ReportRunConfig config, cmn::OutputPlan plan,
                                const char* textSaveName, bool showPdfDone) {
  config.errors = quindleErrors();
  // Kept in its own copy so ResultOf can count the CSV file after the run.
  const std::string csvPath = plan.csvPath;
  config.outputs = cmn::MakeReportOutputs(plan, cmn::PreviewSettings{.textSaveName = textSaveName},
                                          {}, showPdfDone);
  return cmn::ResultOf(cmn::ReportRun(std::move(config)).run(), csvPath);
}

cmn::ReportResult previewCheckRecReport(cmn::ReportRunConfig config, cmn::OutputPlan plan,
                                        const int64_t& items) {
  plan.choice = cmn::OutputChoice::Preview;
  cmn::ReportResult result = runBankReport(std::move(config), std::move(plan), "~CheckRec.TXT");
  result.items = items;  // read after the run: a report may count while it prints
  return result;
}

}  // namespace quindle
