#pragma once
// Prints form D statements into the running report: the bands every statement form has
// (form_printer.h), with the company block beside the logo the module names, and the message
// lines on white strips across the form's column lines.

#include <filesystem>
#include <string>

#include "zorpel/statements/forms/form_d_layout.h"
#include "zorpel/statements/forms/form_printer.h"

namespace zorpel {

// The logo file named by MOD:ImageName: a name without a folder is looked for in the current
// folder. Empty when the name is blank. The statement takes the logo only as the data folder's
// settings may name a file (rt::readForDataFolder), reading it once and drawing its size and every
// page from those bytes: a link of another user, a picture the folder's group could not read
// (wherever it lies, or with a second name), and a file that cannot be read or is no picture are
// left out with a message naming the file and why.
std::filesystem::path formDLogoPath(std::string_view imageName);

// Thread-safety: used by one run on one thread.
class FormDPrinter : public StatementFormPrinter {
 public:
  explicit FormDPrinter(const StatementModule& choices);

  void openReport(const StatementCompany& company) override;

 protected:
  void fillMessage(const TextBlock& block) override;

 private:
  std::string imageName_;
  FormDControls controls_;  // resolved when the report opens
};

}  // namespace zorpel
