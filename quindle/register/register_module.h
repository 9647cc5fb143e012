#pragma once
// The module variables of the combined check register: what its window collects and its report
// reads (criteria, output flags, the PDF and CSV names), and the register queue the window
// builds. One instance for the library; the window and its report use it on the window's thread.

#include <string>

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
  std::string PDFNAME;       // the PDF file's full path, named by the window
  std::string PDFFLAG = "N"; // "Y": the PDF button started the run
  int PREVIEWFLAG = 0;       // 1: the Preview button started the run
  RegisterEntries queue;

  RegisterCriteria criteria() const;
};

CombinedRegisterModule& combinedRegisterModule();

// MOD:PDFONEXIT: set when the user chose "Create PDF on Exit" in the previewer of one of the
// library's reports; the window that ran it reads and clears it.
int& pdfOnExit();

}  // namespace quindle
