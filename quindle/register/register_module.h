#pragma once
// The module variables of the combined check register: what its window collects (criteria,
// output flags, the PDF and CSV names) and the register queue it builds, which the exported
// report procedure runs on. One guarded instance for the library; the window works on its own
// copy and publishes it, a run takes a snapshot.

#include <string>

#include "common/module_variables.h"
#include "quindle/register/register_entry.h"

namespace quindle {

struct CombinedRegisterModule {
  std::string REPORTORDER = "Payee Code";
  std::string BANK;
  std::string VENDCODEFROM, VENDCODETO;
  uint32_t CHECKFROM = 0, CHECKTO = 0;
  rt::Date DATEFROM = 0, DATETO = 0;
  std::string VOIDCHECK = "N", CLEARCHECK = "N", OUTSTCHECK = "N";
  std::string COMPUTERCHECK = "N", MANUALCHECK = "N";
  int CSVFILE = 0;
  std::string CSVFOLDER, FILEFORCSV, CSVPATH;
  std::string EMAILPDF = "N", EMAILADDRESS;
  std::string PDFNAME;        // the PDF file's full path, named by the window
  std::string PDFFLAG = "N";  // "Y": the PDF button started the run
  int PREVIEWFLAG = 0;        // 1: the Preview button started the run
  RegisterEntries queue;

  RegisterCriteria criteria() const;
};

cmn::ModuleVariables<CombinedRegisterModule>& combinedRegisterModule();

}  // namespace quindle
