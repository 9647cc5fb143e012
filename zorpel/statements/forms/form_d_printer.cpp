#include "zorpel/statements/forms/form_d_printer.h"

#include <mutex>
#include <set>

#include "runtime/core/message_box.h"
#include "runtime/core/paths.h"
#include "runtime/core/quoted_value.h"
#include "runtime/core/shared_read.h"
#include "runtime/core/strings.h"
#include "runtime/core/utf8_text.h"
#include "runtime/report/image_cache.h"
#include "runtime/report/report.h"
#include "zorpel/statements/forms/form_d_layout.h"

namespace zorpel {

namespace {

// A logo is a small picture: a larger file is no logo.
constexpr size_t kMaxLogoBytes = 64 * 1024 * 1024;

// Tells why the logo is left out, once per process for each file and reason, so that a run of many
// statements (the e-mail run prints one per customer) asks for one answer.
void tellLogoLeftOut(const std::string& why) {
  static std::mutex guard;
  static std::set<std::string> told;
  {
    const std::lock_guard<std::mutex> lock(guard);
    if (!told.insert(why).second) return;
  }
  rt::message("The logo is left out of the statement: " + why + ".", "Form D Logo",
              rt::Icon::Exclamation);
}

}  // namespace

std::filesystem::path formDLogoPath(std::string_view imageName) {
  const std::string name = rt::clip(imageName);
  if (name.empty()) return {};
  // A bare name is a file of the current folder, not of the settings folder.
  if (name.find_first_of("\\/:") == std::string::npos) return rt::Paths::resolve(".\\" + name);
  return rt::Paths::resolve(name);
}

FormDPrinter::FormDPrinter(const StatementModule& choices)
    : StatementFormPrinter(choices), imageName_(rt::clip(choices.ImageName)) {}

void FormDPrinter::openReport(const StatementCompany& company) {
  StatementFormPrinter::openReport(company);
  controls_ = FormDControls::resolve(report().layout());
  rt::report::Report& r = report();
  // A named logo moves the company lines right, whether or not its file can be read.
  if (!imageName_.empty())
    for (const rt::report::ControlHandle line : controls_.companyLines)
      r.control(line).at.x = kFormDCompanyLogoX;

  rt::report::Control& logo = r.control(controls_.logo);
  logo.hidden = true;
  if (imageName_.empty()) return;
  // The name comes from a settings file of the folder: one holding a character that would not
  // show as itself (an escape sequence, a line break, a reversal) or bytes that are no text names
  // no file of ours, and is told quoted, never as it stands.
  if (rt::holdsUnshownCharacter(imageName_) || !rt::isValidUtf8(imageName_))
    return tellLogoLeftOut("the logo name " + rt::quotedValue(imageName_) +
                           " holds a control character or bytes that are no text");
  const std::filesystem::path path = formDLogoPath(imageName_);
  // The folder's settings name the logo, and the statement goes into the folder: a picture the
  // folder's group could not read, or a link of another user, stays out of it. The file is read
  // once; its size and every page are drawn from the bytes read, never from the file again.
  rt::DataFolderInput input = rt::readForDataFolder(path, rt::Paths::dataFolder(), kMaxLogoBytes);
  if (!input.bytes) return tellLogoLeftOut(input.reason);
  const std::string image = rt::report::keepImage(std::move(*input.bytes));
  const rt::report::ImageSize natural = rt::report::imageNaturalSize(image);
  const LogoSize size = fitLogo(natural.width, natural.height);
  if (size.width <= 0 || size.height <= 0)
    return tellLogoLeftOut(rt::withoutUpSteps(path).string() +
                           " is not a picture this program can draw");
  logo.image = image;
  logo.at.w = size.width;
  logo.at.h = size.height;
  logo.fit = rt::report::ImageFit::Stretch;
  logo.hidden = false;
}

void FormDPrinter::fillMessage(const TextBlock& block) {
  StatementFormPrinter::fillMessage(block);
  for (size_t i = 0; i < controls_.messageBacks.size(); ++i)
    report().control(controls_.messageBacks[i]).hidden = rt::clip(block[i]).empty();
}

}  // namespace zorpel
